// Writes a realistic purchase-order interchange of a given size to standard output, for the
// speed benchmark: an X12 850 batch or an EDIFACT ORDERS batch.
//
//   edi_gen x12|edifact SIZE [SEED]
//
// SIZE is a byte count with an optional k, M or G suffix (powers of 1000). Whole interchanges
// are written until at least SIZE bytes are out, so the file ends with a complete envelope
// and is at most one message larger than asked. The same format, size and seed always give
// the same bytes: the random numbers come from a generator of our own, not from <random>,
// whose distributions differ between standard libraries.
//
// This program knows nothing of velmora: it only writes data that an integration engineer
// would receive from a trading partner.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// splitmix64: small, fast, and the same sequence on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number from low to high, both included.
  int range(int low, int high) {
    return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1));
  }
  // True in `percent` cases out of a hundred.
  bool chance(int percent) { return range(1, 100) <= percent; }
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[next() % N];
  }

 private:
  uint64_t state_;
};

// Collects the output and hands it to stdio in large blocks; counts what went out.
class Output {
 public:
  Output() { text_.reserve(kFlushBytes + 4096); }
  ~Output() { flush(); }
  void append(const char* data, size_t size) {
    text_.append(data, size);
    if (text_.size() >= kFlushBytes) flush();
  }
  void append(const std::string& data) { append(data.data(), data.size()); }
  void flush() {
    if (text_.empty()) return;
    if (std::fwrite(text_.data(), 1, text_.size(), stdout) != text_.size()) {
      std::fprintf(stderr, "edi_gen: cannot write: %s\n", std::strerror(errno));
      std::exit(1);
    }
    written_ += text_.size();
    text_.clear();
  }
  uint64_t size() const { return written_ + text_.size(); }

 private:
  static constexpr size_t kFlushBytes = size_t{1} << 20;
  std::string text_;
  uint64_t written_ = 0;
};

// One segment being built: the identifier, then elements joined by the separator.
class Segment {
 public:
  Segment(char separator, char terminator) : separator_(separator), terminator_(terminator) {}
  Segment& begin(const char* id) {
    text_.assign(id);
    return *this;
  }
  Segment& add(const std::string& element) {
    text_ += separator_;
    text_ += element;
    return *this;
  }
  Segment& add(long value) { return add(std::to_string(value)); }
  // Ends the segment: the terminator and a line feed, as most translators write them.
  const std::string& end() {
    text_ += terminator_;
    text_ += '\n';
    return text_;
  }

 private:
  char separator_;
  char terminator_;
  std::string text_;
};

// A price or an amount held in cents, written with two decimals.
std::string money(int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 ".%02d", cents / 100, static_cast<int>(cents % 100));
  return text;
}

std::string digits(Random& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random.range(0, 9));
  return text;
}

std::string padded(long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld", width, value);
  return text;
}

// A date of 2026 as CCYYMMDD; days up to 28 keep every month valid.
std::string date(Random& random) {
  return "2026" + padded(random.range(1, 12), 2) + padded(random.range(1, 28), 2);
}

// The vocabulary of the documents. Some names carry an ampersand, as real ones do, so the
// XML side has something to escape, and some an apostrophe or a plus, which EDIFACT must
// release.
const char* const kCompanies[] = {
    "GLOBAL RETAIL STORES",   "ACME SUPPLY & CO",     "NORTHWIND TRADERS", "CONTOSO HARDWARE",
    "FABRIKAM INDUSTRIES",    "SMITH & SONS LTD",     "BLUE RIVER FOODS",  "LAKESIDE DISTRIBUTION",
    "PINNACLE OFFICE SUPPLY", "JOHNSON & WEBER GMBH", "SUNRISE MARKETS",   "IRONWOOD TOOLS INC",
    "O'REILLY PARTS",         "A+B LOGISTICS"};
const char* const kStreets[] = {"1200 INDUSTRIAL PKWY", "45 HARBOR RD",       "900 COMMERCE DR",
                                "17 MILL LANE",         "3300 LOGISTICS WAY", "8 MARKET SQUARE",
                                "250 RAILROAD AVE",     "77 ORCHARD BLVD"};
struct Place {
  const char* city;
  const char* region;
  const char* postcode;
  const char* country;
};
const Place kUsPlaces[] = {{"COLUMBUS", "OH", "43215", "US"},   {"MEMPHIS", "TN", "38118", "US"},
                           {"RENO", "NV", "89502", "US"},       {"ALLENTOWN", "PA", "18109", "US"},
                           {"FORT WORTH", "TX", "76177", "US"}, {"ONTARIO", "CA", "91761", "US"}};
const Place kEuPlaces[] = {{"HAMBURG", "", "20457", "DE"}, {"ROTTERDAM", "", "3011", "NL"},
                           {"LYON", "", "69007", "FR"},    {"ANTWERPEN", "", "2030", "BE"},
                           {"MILANO", "", "20121", "IT"},  {"GDANSK", "", "80-864", "PL"}};
const char* const kPeople[] = {"JANE DOE", "JOHN MILLER",   "MARIA GARCIA",
                               "WEI CHEN", "ANNA KOWALSKA", "PETER SCHMIDT"};
const char* const kProducts[] = {
    "STAINLESS HEX BOLT M6X40", "NYLON LOCK NUT M6",    "FLAT WASHER 6MM ZINC",
    "CORDLESS DRILL 18V",       "SAFETY GLOVES SIZE L", "COPY PAPER A4 80G",
    "LED PANEL 60X60 40W",      "PALLET WRAP 500MM",    "CABLE TIE 300MM BLACK",
    "HAND SANITIZER 500ML",     "EXTENSION CORD 10M",   "STORAGE BIN 30L BLUE",
    "LABEL ROLL 100X150",       "WORK BOOTS SIZE 43",   "ORGANIC COFFEE BEANS 1KG"};
const char* const kX12Units[] = {"EA", "CS", "BX", "PK", "DZ", "EA", "EA", "CA"};
const char* const kEdifactUnits[] = {"PCE", "PCE", "PCE", "CT", "KGM", "PK", "SET"};

// Free texts with the service characters of EDIFACT inside the data, so that written out
// they hold `?:`, `?+`, `?'` and `??`.
const char* const kNotes[] = {
    "DELIVER BETWEEN 08:00 AND 16:00", "CALL BEFORE DELIVERY: +49 40 123456",
    "PALLETS MAX 1.8M HIGH",           "O'NEILL DOCK, GATE 4",
    "NO PARTIAL SHIPMENTS?",           "REF: CONTRACT 2026/17 + ANNEX 2",
    "RUSH ORDER!! CONFIRM BY EMAIL??", "USE CARRIER'S OWN LABELS"};

// Turns a text into EDIFACT data: every service character gets the release character.
std::string released(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '+' || *c == ':' || *c == '\'' || *c == '?') out += '?';
    out += *c;
  }
  return out;
}

struct Line {
  int quantity;
  int64_t priceCents;
  const char* product;
  std::string gtin;
  std::string vendorPart;
  std::string buyerPart;
};

// The order lines of one document: a handful for most, a few hundred for some.
int orderLines(Random& random, Line* lines, int capacity) {
  const int n = random.chance(85) ? random.range(3, 40) : random.range(41, capacity);
  for (int i = 0; i < n; ++i) {
    Line& line = lines[i];
    line.quantity = random.chance(70) ? random.range(1, 48) : random.range(49, 2400);
    line.priceCents = random.chance(80) ? random.range(15, 5000) : random.range(5001, 250000);
    line.product = random.pick(kProducts);
    line.gtin = "0" + digits(random, 12);
    line.vendorPart = "VP-" + digits(random, 6);
    line.buyerPart = digits(random, 7);
  }
  return n;
}

constexpr int kMaxLines = 250;

// --- X12 850 --------------------------------------------------------------------------------

// The ISA has fixed widths, 106 bytes with its terminator, so that a reader finds the
// element separator at position 4, the component separator at 105 and the terminator at 106.
std::string isaSegment(long control, const std::string& when, const std::string& time) {
  std::string isa = "ISA*00*          *00*          *ZZ*" + std::string("BUYERCORP      ") +
                    "*ZZ*" + std::string("SUPPLIERINC    ") + "*" + when.substr(2) + "*" + time +
                    "*U*00401*" + padded(control, 9) + "*0*P*>~\n";
  return isa;
}

void writeX12(Output& out, Random& random, uint64_t size) {
  Segment s('*', '~');
  Line lines[kMaxLines];
  long interchange = 0;
  long groupControl = 0;
  long po = 4500000000;
  while (out.size() < size) {
    ++interchange;
    std::string when = date(random);
    std::string time = padded(random.range(0, 23), 2) + padded(random.range(0, 59), 2);
    out.append(isaSegment(interchange, when, time));
    const int groups = random.range(1, 3);
    int groupsWritten = 0;
    for (int g = 0; g < groups && out.size() < size; ++g) {
      ++groupControl;
      ++groupsWritten;
      out.append(s.begin("GS")
                     .add("PO")
                     .add("BUYERCORP")
                     .add("SUPPLIERINC")
                     .add(when)
                     .add(time)
                     .add(groupControl)
                     .add("X")
                     .add("004010")
                     .end());
      const int sets = random.range(20, 200);
      int setsWritten = 0;
      for (int t = 1; t <= sets && out.size() < size; ++t) {
        ++setsWritten;
        ++po;
        long segments = 0;
        auto put = [&](const std::string& segment) {
          out.append(segment);
          ++segments;
        };
        const std::string control = padded(t, 4);
        put(s.begin("ST").add("850").add(control).end());
        put(s.begin("BEG").add("00").add("SA").add(std::to_string(po)).add("").add(when).end());
        put(s.begin("CUR").add("BY").add("USD").end());
        put(s.begin("REF").add("DP").add(padded(random.range(1, 999), 3)).end());
        if (random.chance(60)) put(s.begin("REF").add("IA").add(digits(random, 9)).end());
        if (random.chance(50)) {
          put(s.begin("PER")
                  .add("BD")
                  .add(random.pick(kPeople))
                  .add("TE")
                  .add(digits(random, 10))
                  .end());
        }
        put(s.begin("ITD").add("01").add("3").add("2").add("").add("30").add("").add("45").end());
        put(s.begin("DTM").add("002").add(date(random)).end());
        if (random.chance(40)) put(s.begin("DTM").add("010").add(date(random)).end());
        if (random.chance(50)) {
          put(s.begin("TD5").add("O").add("2").add("UPSN").add("M").add("UPS GROUND").end());
        }
        const char* const roles[] = {"ST", "BT", "VN"};
        const int parties = random.chance(70) ? 2 : 3;
        for (int p = 0; p < parties; ++p) {
          const Place& place = random.pick(kUsPlaces);
          put(s.begin("N1")
                  .add(roles[p])
                  .add(random.pick(kCompanies))
                  .add("92")
                  .add("LOC" + digits(random, 4))
                  .end());
          put(s.begin("N3").add(random.pick(kStreets)).end());
          put(s.begin("N4")
                  .add(place.city)
                  .add(place.region)
                  .add(place.postcode)
                  .add(place.country)
                  .end());
        }
        const int count = orderLines(random, lines, kMaxLines);
        long hash = 0;
        int64_t total = 0;
        for (int i = 0; i < count; ++i) {
          const Line& line = lines[i];
          put(s.begin("PO1")
                  .add(i + 1)
                  .add(line.quantity)
                  .add(random.pick(kX12Units))
                  .add(money(line.priceCents))
                  .add("PE")
                  .add("UP")
                  .add(line.gtin)
                  .add("VP")
                  .add(line.vendorPart)
                  .add("BP")
                  .add(line.buyerPart)
                  .end());
          put(s.begin("PID").add("F").add("").add("").add("").add(line.product).end());
          if (random.chance(20)) {
            put(s.begin("PO4").add(random.range(1, 24)).add(1).add("EA").end());
          }
          hash += line.quantity;
          total += line.quantity * line.priceCents;
        }
        put(s.begin("CTT").add(count).add(hash).end());
        put(s.begin("AMT").add("TT").add(money(total)).end());
        put(s.begin("SE").add(segments + 1).add(control).end());
      }
      out.append(s.begin("GE").add(setsWritten).add(groupControl).end());
    }
    out.append(s.begin("IEA").add(groupsWritten).add(padded(interchange, 9)).end());
  }
}

// --- EDIFACT ORDERS -------------------------------------------------------------------------

void writeEdifact(Output& out, Random& random, uint64_t size) {
  Segment s('+', '\'');
  Line lines[kMaxLines];
  long interchange = 0;
  long order = 4500000000;
  while (out.size() < size) {
    ++interchange;
    const std::string reference = padded(interchange, 8);
    const std::string when = date(random);
    const std::string time = padded(random.range(0, 23), 2) + padded(random.range(0, 59), 2);
    out.append("UNA:+.? '\n");
    out.append(s.begin("UNB")
                   .add("UNOC:3")
                   .add("5412345000013:14")
                   .add("4012345000009:14")
                   .add(when.substr(2) + ":" + time)
                   .add(reference)
                   .add("")
                   .add("ORDERS")
                   .end());
    const int messages = random.range(50, 400);
    int messagesWritten = 0;
    for (int m = 1; m <= messages && out.size() < size; ++m) {
      ++messagesWritten;
      ++order;
      long segments = 0;
      auto put = [&](const std::string& segment) {
        out.append(segment);
        ++segments;
      };
      const std::string messageReference = std::to_string(m);
      put(s.begin("UNH").add(messageReference).add("ORDERS:D:96A:UN:EAN008").end());
      put(s.begin("BGM").add("220").add("PO" + std::to_string(order)).add("9").end());
      put(s.begin("DTM").add("137:" + when + ":102").end());
      put(s.begin("DTM").add("2:" + date(random) + ":102").end());
      if (random.chance(35))
        put(s.begin("FTX").add("ZZZ").add("").add("").add(released(random.pick(kNotes))).end());
      put(s.begin("RFF").add("CT:CN-2026-" + padded(random.range(1, 999), 4)).end());
      const char* const roles[] = {"BY", "SU", "DP"};
      for (const char* role : roles) {
        const Place& place = random.pick(kEuPlaces);
        put(s.begin("NAD")
                .add(role)
                .add(digits(random, 13) + "::9")
                .add("")
                .add(released(random.pick(kCompanies)))
                .add(released(random.pick(kStreets)))
                .add(place.city)
                .add(place.region)
                .add(place.postcode)
                .add(place.country)
                .end());
        if (role[0] == 'B' && random.chance(50)) {
          put(s.begin("CTA").add("PD").add(std::string(":") + random.pick(kPeople)).end());
          put(s.begin("COM").add(released("+49") + digits(random, 9) + ":TE").end());
        }
      }
      put(s.begin("CUX").add("2:EUR:9").end());
      const int count = orderLines(random, lines, kMaxLines);
      for (int i = 0; i < count; ++i) {
        const Line& line = lines[i];
        put(s.begin("LIN").add(i + 1).add("").add(line.gtin + ":SRS").end());
        put(s.begin("PIA").add("1").add(line.vendorPart + ":SA").end());
        put(s.begin("IMD").add("F").add("").add(":::" + released(line.product)).end());
        put(s.begin("QTY")
                .add("21:" + std::to_string(line.quantity) + ":" + random.pick(kEdifactUnits))
                .end());
        put(s.begin("PRI").add("AAA:" + money(line.priceCents)).end());
        if (random.chance(15)) {
          put(s.begin("FTX").add("LIN").add("").add("").add(released(random.pick(kNotes))).end());
        }
      }
      put(s.begin("UNS").add("S").end());
      put(s.begin("CNT").add("2:" + std::to_string(count)).end());
      put(s.begin("UNT").add(segments + 1).add(messageReference).end());
    }
    out.append(s.begin("UNZ").add(messagesWritten).add(reference).end());
  }
}

// Reads SIZE: digits and an optional k, M or G suffix. Returns false for anything else.
bool parseSize(const char* text, uint64_t& size) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || errno != 0) return false;
  uint64_t scale = 1;
  if (*end == 'k' || *end == 'K') scale = 1000;
  if (*end == 'm' || *end == 'M') scale = 1000 * 1000;
  if (*end == 'g' || *end == 'G') scale = 1000 * 1000 * 1000;
  if (scale != 1) ++end;
  if (*end != '\0') return false;
  size = value * scale;
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: edi_gen x12|edifact SIZE [SEED]\n"
               "  writes an X12 850 or EDIFACT ORDERS interchange batch of at least SIZE bytes\n"
               "  (k, M, G: powers of 1000) to standard output; SEED defaults to 1\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  const std::string format = argv[1];
  uint64_t size = 0;
  if (!parseSize(argv[2], size)) return usage();
  uint64_t seed = 1;
  if (argc == 4) {
    char* end = nullptr;
    seed = std::strtoull(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0') return usage();
  }
  // Each format draws from its own stream, so one seed gives unrelated documents.
  Output out;
  if (format == "x12") {
    Random random(seed * 2 + 1);
    writeX12(out, random, size);
  } else if (format == "edifact") {
    Random random(seed * 2 + 2);
    writeEdifact(out, random, size);
  } else {
    return usage();
  }
  out.flush();
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "edi_gen: cannot write: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
