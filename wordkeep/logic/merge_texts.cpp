// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/merge_texts.h"

#include "wordkeep/logic/status_texts.h"

namespace wordkit {
namespace {

std::u16string Number(std::size_t number) {
  return DecimalText(number);
}

std::array<std::u16string, 4> RowOf(const WordEntry& entry) {
  return {entry.word, entry.yomigana, entry.meaning, {}};
}

void AddGroup(std::vector<MergeReportGroup>& groups, std::u16string_view title,
              const std::vector<WordEntry>& words) {
  if (words.empty()) {
    return;
  }
  MergeReportGroup group{std::u16string(title) + u" (" + Number(words.size()) + u")", {}};
  for (const WordEntry& entry : words) {
    group.rows.push_back(RowOf(entry));
  }
  groups.push_back(std::move(group));
}

}  // namespace

std::u16string MergeQuestion(std::size_t copies) {
  return u"다른 기기에서 바꾼 같은 단어장이 " + Number(copies) + u"개 있습니다. 합칠까요?";
}

std::u16string MergeLabel(std::size_t copies) {
  return u"다른 기기의 단어장 " + Number(copies) + u"개 합치기";
}

std::u16string CopyNotTrashedMessage(const FileError& error) {
  return u"합친 '" + error.path + u"' 파일을 휴지통으로 옮기지 못해서 그대로 두었습니다." +
         (error.detail.empty() ? std::u16string() : u"\n(" + error.detail + u")") +
         u"\n\n이 파일의 단어는 이미 합쳤으므로 지워도 됩니다.";
}

std::u16string MergeSummary(std::size_t copies, const BookMergeReport& report) {
  std::u16string text = u"다른 기기의 단어장 " + Number(copies) + u"개를 합쳤습니다: ";
  if (report.Empty()) {
    return text + u"바뀐 단어가 없습니다.";
  }
  std::u16string parts;
  const auto add = [&](std::size_t count, std::u16string_view what) {
    if (count > 0) {
      parts += (parts.empty() ? u"" : u", ") + Number(count) + u"개 " + std::u16string(what);
    }
  };
  add(report.added.size(), u"추가");
  add(report.changed.size(), u"바뀜");
  add(report.changedBothWays.size(), u"양쪽에서 바뀜");
  add(report.deleted.size(), u"삭제");
  return text + parts + u".";
}

std::vector<MergeReportGroup> MergeReportGroups(const BookMergeReport& report) {
  std::vector<MergeReportGroup> groups;
  AddGroup(groups, u"추가된 단어", report.added);
  AddGroup(groups, u"다른 기기에서 바뀐 단어", report.changed);
  if (!report.changedBothWays.empty()) {
    MergeReportGroup group{u"양쪽에서 바뀐 단어 (" + Number(report.changedBothWays.size()) + u")",
                           {}};
    for (const MergeConflict& conflict : report.changedBothWays) {
      group.rows.push_back({conflict.word, conflict.yomigana, conflict.meaning,
                            conflict.otherDeleted
                                ? std::u16string(u"(지움: 바꾼 쪽을 남겼습니다)")
                                : conflict.lostYomigana + u" / " + conflict.lostMeaning});
    }
    groups.push_back(std::move(group));
  }
  AddGroup(groups, u"지운 단어", report.deleted);
  return groups;
}

}  // namespace wordkit
