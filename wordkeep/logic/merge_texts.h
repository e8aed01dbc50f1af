// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/book_merge.h"
#include "seams/file_error.h"

namespace wordkit {

// What the editor tells of the conflict copies it merges.

inline constexpr std::u16string_view kMergeCaption = u"다른 기기의 단어장";
inline constexpr std::u16string_view kMergeReportTitle = u"단어장을 합친 결과";

// "다른 기기에서 바꾼 같은 단어장이 N개 있습니다. 합칠까요?"
std::u16string MergeQuestion(std::size_t copies);
// The undo step of a merge.
std::u16string MergeLabel(std::size_t copies);
std::u16string CopyNotTrashedMessage(const FileError& error);

// The report window's first line: how many copies went in and what they did.
std::u16string MergeSummary(std::size_t copies, const BookMergeReport& report);

// One group of words in the report window, each row a word, its reading, its meaning, and what
// the other side had (a word changed both ways) or nothing.
struct MergeReportGroup {
  std::u16string title;  // with the number of its words
  std::vector<std::array<std::u16string, 4>> rows;
};
inline constexpr std::array<std::u16string_view, 4> kMergeReportColumns = {u"단어", u"읽기", u"뜻",
                                                                           u"다른 쪽의 읽기 / 뜻"};

// The groups that have words: added, changed on another machine, changed both ways, deleted.
std::vector<MergeReportGroup> MergeReportGroups(const BookMergeReport& report);

}  // namespace wordkit
