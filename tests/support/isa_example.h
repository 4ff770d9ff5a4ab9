// The X12 interchange template of the line syntax's worked example, and the listing -T gives
// for it: header delimiters read from the ISA segment, header attributes, record wrappers, a
// continuation line and a group.
#pragma once

#include <string>

namespace velmora {

constexpr char kIsaLineTemplate[] =
    "# sample interchange template\n"
    "HDTXT=<?xml version='1.0'?><Interchanges>\n"
    "TLTXT=</Interchanges>\n"
    "HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15), Date=F9\n"
    "RID=GS<Group>, Function=F1, Control=F6\n"
    "RID=N1<Party>, Role=F1, Name=F2,\n"
    "   ,Address=[Street=F3, City=F4]\n"
    "TRA=IEA\n";

constexpr char kIsaListing[] =
    "Header: [ISA] Tag: <Interchange>, sub=P|105,0, sep=P|4,0, term=P|106,0\n"
    "  Att:\n"
    "    Sender=(|35,15\n"
    "    Date=F|9,0\n"
    "  RID:[GS] Tag:<Group>\n"
    "    Function=F|1,0\n"
    "    Control=F|6,0\n"
    "  RID:[N1] Tag:<Party>\n"
    "    Role=F|1,0\n"
    "    Name=F|2,0\n"
    "    Address=G|71,71\n"
    "    Street=F|3,0\n"
    "    City=F|4,0\n"
    "    Address=G|103,103\n"
    "Trailer:>IEA<\n";

// How a header line that sets no delimiter lists them: a zero byte for each kind.
inline std::string noDelimitersListed() {
  return std::string(", sub=") + '\0' + "|0,0, sep=" + '\0' + "|0,0, term=" + '\0' + "|0,0\n";
}

}  // namespace velmora
