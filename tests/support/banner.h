// The two banner lines every conversion and listing prints, written out here so that a test
// notices when the program's own text changes.
#pragma once

namespace velmora {

constexpr char kBanner[] =
    "velmora Version 1.3\n"
    "Converts EDI interchanges to XML as a template describes.\n";

}  // namespace velmora
