// The text of a drafted line template: the root element, one header line per envelope level
// with its trailer line, and one record line per segment identifier each level holds.
#pragma once

#include <cstddef>
#include <string>

#include "draft/draft_plan.h"
#include "draft/input_survey.h"

namespace velmora {

constexpr size_t kDraftLineWidth = 100;    // record lines go on in continuation lines
constexpr size_t kShownOccurrence = 160;   // characters of a first occurrence in a comment
constexpr size_t kDraftedPositions = 150;  // elements of one record line at most

// The drafted template for the input named `inputName`, surveyed by `plan`.
std::string writeDraft(const DraftPlan& plan, const Survey& survey, const std::string& inputName);

// A name made of `id` that a line template reads as an element or tag name and XML takes as
// a name: the identifier itself, or with "X_" before it when it begins with a digit or with
// the name of a directive (HEA, TRA, RID, SUB, SEP, TER, RLS, ...), which would turn its line
// into another kind of line or its pair into a setting.
std::string draftName(const std::string& id);

// `bytes` as a comment can hold them: printable ASCII as it is, every other byte written as
// \n, \r, \t or \xHH, so that nothing of the data can begin a line of its own.
std::string commentText(const std::string& bytes);

}  // namespace velmora
