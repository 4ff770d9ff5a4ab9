// Value and delimiter settings evaluated against the input at the window front.
//
// The subject of an evaluation is window.remaining bytes from window.current (cut to the
// buffer's end). Bytes named outside the subject (before its start, past its end) read as
// spaces, as the window's unread tail holds; nothing outside the window buffer is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/input_window.h"

namespace velmora {

class Console;

// The room of every `bytes` buffer given to evaluateSpec: 1000 characters and a terminator.
constexpr size_t kValueBufferSize = 1001;

// Scratch texts of evaluation (an element for 'L' and 'S') hold at most this many characters.
constexpr size_t kScratchTextLimit = 999;

// Evaluates the value or delimiter setting of kind `kind` with its bytes in `bytes`
// (kValueBufferSize bytes, zero past the setting's own bytes). Returns 1 with the result kind
// ('"' text, '\'' one character, 'X' a fixed length) and value in `kind` and `bytes`; returns
// 0, changing neither, when the subject lacks what the setting needs. `separator` and
// `componentSeparator` count elements and components; `cap` (at most 1000) bounds text
// results; `dataLength` is the subject length the element kinds count in. `console` receives
// the "Missing ')'" message of a keyword look-up.
int evaluateSpec(InputWindow& window, uint8_t& kind, uint8_t* bytes, uint8_t separator,
                 uint8_t componentSeparator, size_t cap, long dataLength, Console& console);

}  // namespace velmora
