#!/usr/bin/env bash
# scripts/convert-folder end to end: a few hundred generated interchanges, some failing on
# purpose, converted in parallel; the joblog and the summary name each failure with its exit
# status, every output equals a run of velmora on that file alone, a resumed run converts the
# mended files and nothing else, and the same conversion through GNU parallel's remote path
# (--sshlogin with a stand-in for ssh that runs on this machine) brings back the same files.
#
#   tests/tools/convert_folder_test.sh SOURCE_DIR VELMORA
#
# Exit status 77 (skipped) when GNU parallel or rsync is missing: scripts/test installs them.
set -euo pipefail
source_dir=$1
velmora=$2
script=$source_dir/scripts/convert-folder
template=$source_dir/templates/x12_850_purchase_order.tpl

for tool in parallel rsync; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# An X12 850 with `items` line items; without its IEA when `cut` is given.
interchange() {
  local number=$1 items=$2 cut=${3:-}
  printf 'ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*U*00401*%09d*0*P*>~\n' "$number"
  printf 'GS*PO*SENDER*RECEIVER*20240101*1200*%d*X*004010~\nST*850*%04d~\n' "$number" "$number"
  printf 'BEG*00*SA*PO-%d**20240101~\nN1*ST*SHIP TO %d~\n' "$number" "$number"
  for ((i = 1; i <= items; ++i)); do
    printf 'PO1*%d*%d*EA*%d.25**VN*ITEM-%d-%d~\n' "$i" $((number * i)) "$i" "$number" "$i"
  done
  printf 'CTT*%d~\nSE*%d*%04d~\nGE*1*%d~\n' "$items" $((items + 4)) "$number" "$number"
  [ -n "$cut" ] || printf 'IEA*1*%09d~\n' "$number"
}

files=300
mkdir -p "$work/in"
for ((n = 1; n <= files; ++n)); do
  interchange "$n" $((n % 7 + 1)) >"$work/in/po$(printf %03d "$n").edi"
done
# Failures on purpose: three interchanges without IEA (status 99, the cut output stays), and
# two outputs that cannot be written because a folder stands at their name (status 93).
truncated=(po017.edi po150.edi po299.edi)
blocked=(po042.edi po201.edi)
for name in "${truncated[@]}"; do interchange 7 3 cut >"$work/in/$name"; done
mkdir -p "$work/out"
for name in "${blocked[@]}"; do mkdir -p "$work/out/$name.xml/inside"; done
# Hidden files and subfolders are not converted.
touch "$work/in/.partial"
mkdir "$work/in/archive"
interchange 1 1 >"$work/in/archive/old.edi"

# What each file gives on its own.
mkdir -p "$work/single"
(
  cd "$work/single"
  for path in "$work"/in/*.edi; do
    name=$(basename "$path")
    "$velmora" -t"$template" -o"$name.xml" "$path" >/dev/null || true
  done
)

expect_like_single() {
  local folder=$1 name
  shift
  for name in "$@"; do
    [ -f "$folder/$name.xml" ] || fail "$folder/$name.xml is missing"
    cmp -s "$work/single/$name.xml" "$folder/$name.xml" ||
      fail "$folder/$name.xml differs from a run on its own:"$'\n'"$(diff "$work/single/$name.xml" "$folder/$name.xml" | head -20)"
  done
}

# 1. The whole folder: five failures, each named with its status, the others converted.
status=0
"$script" -t"$template" --velmora "$velmora" -j8 "$work/in" "$work/out" >"$work/run1.out" 2>"$work/run1.err" || status=$?
[ $status -eq 1 ] || fail "first run: status $status, expected 1"$'\n'"$(cat "$work/run1.err")"
grep -q "^convert-folder: 5 of $files files failed" "$work/run1.err" || fail "no summary in: $(cat "$work/run1.err")"
for name in "${truncated[@]}"; do
  grep -qx "  $name: exit status 99" "$work/run1.err" || fail "$name not listed with status 99"
  grep -q "^$name:"$'\t'"Error: Missing trailer \[IEA\] from input data" "$work/run1.out" ||
    fail "no message of velmora for $name"
done
for name in "${blocked[@]}"; do
  grep -qx "  $name: exit status 93" "$work/run1.err" || fail "$name not listed with status 93"
done
joblog=$work/out/convert.joblog
[ "$(tail -n +2 "$joblog" | wc -l)" -eq $files ] || fail "the joblog has no line per file"
[ "$(awk -F'\t' 'NR > 1 && $7 != 0' "$joblog" | wc -l)" -eq 5 ] || fail "the joblog does not hold five failures"
for name in "${truncated[@]}" "${blocked[@]}"; do
  awk -F'\t' -v name="/./$name" 'NR > 1 && index($9, name) && $7 != 0 { found = 1 } END { exit !found }' "$joblog" ||
    fail "the joblog does not name $name as failed"
done
[ ! -e "$work/out/archive.xml" ] && [ ! -e "$work/out/.partial.xml" ] || fail "a hidden file or a folder was converted"
converted=()
for path in "$work"/in/*.edi; do
  name=$(basename "$path")
  case " ${blocked[*]} " in *" $name "*) continue ;; esac
  converted+=("$name")
done
expect_like_single "$work/out" "${converted[@]}"
[ ! -e "$work/out/.convert-folder-template" ] || fail "the staged template was left behind"

# 2. Mend the failures and resume: only the five run again, and everything is converted.
for name in "${truncated[@]}"; do interchange 7 3 >"$work/in/$name"; done
for name in "${blocked[@]}"; do rm -r "$work/out/$name.xml"; done
(
  cd "$work/single"
  for name in "${truncated[@]}" "${blocked[@]}"; do
    "$velmora" -t"$template" -o"$name.xml" "$work/in/$name" >/dev/null
  done
)
touch -d '2000-01-01' "$work/out/po001.edi.xml"
status=0
"$script" -t"$template" --velmora "$velmora" -j8 --resume-failed "$work/in" "$work/out" >"$work/run2.out" 2>"$work/run2.err" || status=$?
[ $status -eq 0 ] || fail "resumed run: status $status"$'\n'"$(cat "$work/run2.err")"
[ "$(tail -n +2 "$joblog" | wc -l)" -eq $((files + 5)) ] || fail "the resumed run did not run exactly the five failures again"
[ "$(stat -c %Y "$work/out/po001.edi.xml")" = "$(date -d '2000-01-01' +%s)" ] || fail "a converted file was converted again"
all=()
for path in "$work"/in/*.edi; do all+=("$(basename "$path")"); done
expect_like_single "$work/out" "${all[@]}"

# 3. Past one machine: the same command with --sshlogin, through a stand-in for ssh that
# logs in nowhere but runs the command here, in a home folder of its own. Files go there and
# back with rsync, as they would to another machine.
remote_home=$work/remote
mkdir -p "$remote_home" "$work/in-remote"
for name in "${all[@]:0:40}"; do cp "$work/in/$name" "$work/in-remote/"; done
cat >"$work/fake-ssh" <<EOF
#!/usr/bin/env bash
# ssh [options] host command...: the command runs in $remote_home.
while [ \$# -gt 0 ]; do
  case \$1 in
    -[bcDEeFIiJLlmOoPpQRSWw]) shift 2 ;;
    -*) shift ;;
    *) break ;;
  esac
done
shift
[ "\${1-}" = "--" ] && shift
echo "\$*" >>"$work/fake-ssh.log"
# sshd gives the command the login shell of the user, which GNU parallel's remote wrapper
# runs the job with; the test itself may run where SHELL is not set.
SHELL=\$(getent passwd "\$(id -u)" | cut -d: -f7)
export SHELL=\${SHELL:-/bin/sh}
# The first time, the XML of po005.edi fails to come back.
case \$* in *"--sender "*po005.edi.xml*)
  [ -e "$work/lost-once" ] || { touch "$work/lost-once"; exit 12; } ;;
esac
cd "$remote_home" && HOME="$remote_home" exec bash -c "\$(printf '%s' "\$*" | perl "$work/elsewhere" "$work/in-remote/")"
EOF
# The local input folder cannot be seen from another machine: in the jobs that GNU parallel
# sends (as hex after @ARGV), it is made to name a folder that does not exist.
cat >"$work/elsewhere" <<'EOF'
my $local = shift;
local $/;
my $command = <STDIN>;
if ($command =~ /^(.*\@ARGV )(.*)$/s) {
  my ($head, $job) = ($1, pack("H*", join "", split " ", $2));
  $job =~ s{\Q$local\E}{/nowhere/}g;
  $command = $head . unpack("H*", $job);
}
print $command;
EOF
chmod +x "$work/fake-ssh"
status=0
PARALLEL_SSH=$work/fake-ssh "$script" -t"$template" --velmora "$velmora" --sshlogin 4/machine1 \
  "$work/in-remote" "$work/out-remote" >"$work/run3.out" 2>"$work/run3.err" || status=$?
[ $status -eq 1 ] || fail "remote run with an XML lost on the way back: status $status"$'\n'"$(cat "$work/run3.err")"
[ "$(grep -c '^  po' "$work/run3.err")" -eq 1 ] &&
  grep -qx "  po005.edi: converted, but its XML is not in the output folder" "$work/run3.err" ||
  fail "the lost XML is not the only failure named: $(cat "$work/run3.err")"
status=0
PARALLEL_SSH=$work/fake-ssh "$script" -t"$template" --velmora "$velmora" --sshlogin 4/machine1 --resume-failed \
  "$work/in-remote" "$work/out-remote" >"$work/run4.out" 2>"$work/run4.err" || status=$?
[ $status -eq 0 ] || fail "resumed remote run: status $status"$'\n'"$(cat "$work/run4.err")"
[ "$(tail -n +2 "$work/out-remote/convert.joblog" | wc -l)" -eq 41 ] ||
  fail "the resumed remote run did not convert exactly the lost file again"
remote_files=()
for path in "$work"/in-remote/*.edi; do remote_files+=("$(basename "$path")"); done
[ ${#remote_files[@]} -eq 40 ] || fail "expected 40 files for the remote run"
expect_like_single "$work/out-remote" "${remote_files[@]}"
awk -F'\t' 'NR > 1 && $2 == ":" { exit 1 }' "$work/out-remote/convert.joblog" || fail "a job ran without the remote path"
grep -q "rsync --server" "$work/fake-ssh.log" || fail "no file was sent with rsync"
grep -q "rsync --server --sender" "$work/fake-ssh.log" || fail "no file came back with rsync"
leftover=$(find "$remote_home" -type f \( -name '*.edi' -o -name '*.xml' -o -name '.convert-folder-template' \))
[ -z "$leftover" ] || fail "files left on the remote machine: $leftover"

echo "convert-folder: $files files with 5 failures, a resumed run and a remote run: passed"
