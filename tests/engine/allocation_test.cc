// The conversion streams: once the run's fixed storage exists, converting more segments
// allocates nothing more.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "base/console.h"
#include "base/event_log.h"
#include "engine/byte_io.h"
#include "engine/document_walker.h"
#include "support/pinned_log.h"
#include "template/template_loader.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of this test program.
void* operator new(size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace velmora {
namespace {

// Discards what it is given, so the sink allocates nothing either.
class CountingSink : public ByteSink {
 public:
  void write(const char*, size_t size) override { bytes += size; }
  size_t bytes = 0;
};

long allocationsFor(const TemplateTable& table, const std::string& input) {
  StringSource source(input);
  CountingSink sink;
  StringConsole console;
  long before = allocations.load();
  convertDocument(table, source, sink, false, console);
  return allocations.load() - before;
}

TEST(Allocation, ConvertingMoreSegmentsAllocatesNothingMore) {
  LoadedTemplate loaded = loadTemplateText(
      TemplateKind::kLine,
      "HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15)\nTRA=IEA\n"
      "HEA=ST<Set>, Control=F2\nRID=N1<Party-with-a-long-alternative-tag-name>, Name=F2,"
      "Address=[City=F3, Code=(4,1S)]\nRID=N3<Street>, Name=F1, Number=[No=(2,0S)]\n"
      "RID=NTE, Text=KTXT\nTRA=SE\n",
      pinnedLogSources(pinnedTime(2026, 12, 22), 1));
  const TemplateTable& table = *loaded.table;

  std::string isa =
      "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       "
      "*261222*1544*U*00401*000000001*0*P*:~";
  // N3 holds nothing to escape: its lines take the writer's shortest way.
  std::string set =
      "ST*810*0001~N1*BT*A long party name & co*Oslo*X:Y~N3*Main st*7:B~NTE*TXT=free <text>~SE*5~";
  std::string small = isa;
  std::string large = isa;
  for (int i = 0; i < 10; ++i) small += set;
  for (int i = 0; i < 1000; ++i) large += set;
  small += "IEA*1~";
  large += "IEA*1~";
  EXPECT_EQ(allocationsFor(table, large), allocationsFor(table, small));
}

}  // namespace
}  // namespace velmora
