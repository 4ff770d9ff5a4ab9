// The two template syntaxes. Besides choosing the reader, the kind decides how quoted values
// are scanned and which pair names are header directives.
#pragma once

namespace velmora {

enum class TemplateKind : int { kNone = -1, kLine = 0, kMarkup = 1 };

}  // namespace velmora
