// The batch-and-documents example that several suites convert: a header with a trailer, a
// header without one inside it, record wrappers, components, escaping and an empty value.
#pragma once

namespace velmora {

constexpr const char* kWorkedLineTemplate =
    "HDTXT=<?xml version=\"1.0\"?>\n"
    "HEA=HDR<Batch>, id=F1\n"
    "RID=HDR, Sender=F2\n"
    "TRA=END\n"
    "HEA=DOC<Document>, no=F1\n"
    "RID=DOC, Type=F2\n"
    "RID=LIN<Line>, Item=F1, Qty=(2,0S)\n"
    "RID=NTE, Text=F1\n";

constexpr const char* kWorkedInput =
    "HDR*B17*ACME\n"
    "DOC*1*ORDER\n"
    "LIN*Bolt M6*100:PCE\n"
    "NTE*check <urgent>\n"
    "DOC*2*INVOICE\n"
    "LIN*Nut & washer*:PCE\n"
    "END*2\n";

// What the line template gives: its header text keeps its own line end, hence the empty
// second line, and line-syntax records carry no attributes.
constexpr const char* kWorkedLineXml =
    "<?xml version=\"1.0\"?>\n\n"
    "<Batch id=\"B17\">\n"
    "\t<Sender>ACME</Sender>\n"
    "\t<Document no=\"1\">\n"
    "\t\t<Type>ORDER</Type>\n"
    "\t\t<Line>\n"
    "\t\t\t<Item>Bolt M6</Item>\n"
    "\t\t\t<Qty>100</Qty>\n"
    "\t\t</Line>\n"
    "\t\t<NTE>\n"
    "\t\t\t<Text>check &lt;urgent&gt;</Text>\n"
    "\t\t</NTE>\n"
    "\t</Document>\n"
    "\t<Document no=\"2\">\n"
    "\t\t<Type>INVOICE</Type>\n"
    "\t\t<Line>\n"
    "\t\t\t<Item>Nut &amp; washer</Item>\n"
    "\t\t\t<Qty></Qty>\n"
    "\t\t</Line>\n"
    "\t</Document>\n"
    "</Batch>\n";

}  // namespace velmora
