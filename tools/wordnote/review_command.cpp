// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/review_command.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <variant>

#include "core/ini_text.h"
#include "core/integer_text.h"
#include "core/note_codec.h"
#include "core/review_log.h"
#include "core/review_time.h"
#include "core/translation.h"
#include "core/utf.h"
#include "files/review_log_files.h"
#include "files/settings_file.h"
#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_reading.h"
#include "flashpal/logic/review/review_settings.h"
#include "flashpal/logic/review/review_stats.h"
#include "seams/folder_review_logs.h"
#include "wordnote/file_access.h"

namespace wordkit::wordnote {
namespace {

// Bytes of work per byte of the book: its bytes and the book built from them.
constexpr unsigned kBookMemoryPerByte = 4;

// The companion's profile on this machine, read as Qt's settings read it; nothing is written.
class CompanionProfile final : public ProfileStore {
 public:
  // XDG_CONFIG_HOME counts only as an absolute path; a relative or empty one is passed over for
  // HOME/.config. With neither, no file is read and document_ stays as default-built.
  CompanionProfile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config != nullptr && config[0] == '/') {
      folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
      folder = std::string(home) + "/.config";
    }
    if (!folder.empty()) {
      document_ = IniDocument(ReadSettingsFile(folder + "/Wordkit/Flashpal.conf").bytes);
    }
  }
  // A missing key, a value that is not of the Text kind and a text that is no integer all give the
  // fallback, so a damaged profile cannot stop a review.
  std::int32_t ReadInt(std::string_view section, std::string_view key,
                       std::int32_t fallback) override {
    const std::optional<std::string> raw = document_.RawValue(section, key);
    if (!raw) {
      return fallback;
    }
    const IniValue value = DecodeIniValue(*raw);
    return value.kind == IniValue::Kind::Text ? ParseInteger(value.text).value_or(fallback)
                                              : fallback;
  }
  std::u16string ReadString(std::string_view, std::string_view,
                            std::u16string_view fallback) override {
    // The document is not looked at: a string setting comes out as its fallback whatever the
    // profile holds.
    return std::u16string(fallback);
  }
  void WriteInt(std::string_view, std::string_view, std::int32_t) override {}
  void WriteString(std::string_view, std::string_view, std::u16string_view) override {}
  void RemoveKey(std::string_view, std::string_view) override {}

 private:
  IniDocument document_;
};

// A moment given with --at: its own zone, or this machine's local time.
std::optional<std::int64_t> MomentOf(const std::string& text) {
  const std::optional<IsoMoment> moment = ParseIsoMoment(text);
  if (!moment) {
    return std::nullopt;
  }
  std::int64_t ms = 0;
  if (moment->zoneMinutes) {
    ms = UtcMsOf(*moment, *moment->zoneMinutes);
  } else {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: 2024-05-01 becomes tm_year 124, tm_mon 4,
    // tm_mday 1.
    local.tm_year = moment->year - 1900;
    local.tm_mon = moment->month - 1;
    local.tm_mday = moment->day;
    local.tm_hour = moment->hour;
    local.tm_min = moment->minute;
    local.tm_sec = moment->second;
    // -1 lets mktime find out whether summer time applies at that moment; a fixed 0 would move
    // summer moments by the clock change.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // std::tm has no milliseconds, so they are added afterwards. When mktime fails it returns -1,
    // which gives -1000 plus less than 1000 milliseconds: still negative, so the range check below
    // refuses it too.
    ms = static_cast<std::int64_t>(seconds) * 1000 + moment->millisecond;
  }
  // Holds for both branches: a moment before 1970 or after kLatestReviewMs is refused, and Run
  // reports it as bad usage of --at.
  if (ms < 0 || ms > kLatestReviewMs) {
    return std::nullopt;
  }
  return ms;
}

// Four decimals: 0.9 gives 0.9000. The program sets only LC_CTYPE and LC_MESSAGES, so the decimal
// sign stays a point in every language and scripts can parse the output. snprintf cuts a number
// too long for the buffer instead of running past it.
std::string Fixed(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

// One run of the review command. Run fixes the moment, reads the book, replays the logs into
// states and then grades, undoes, counts or lists. now_, words_ and counts_ are filled first
// because the later steps depend on them: the replay itself asks counts_ through repeatCountOf, so
// ReadBook has to come before ReadReviews.
class ReviewRun {
 public:
  ReviewRun(const Invocation& invocation, const Console& console)
      : invocation_(invocation), console_(console) {}

  int Run() {
    if (invocation_.at) {
      const std::optional<std::int64_t> at = MomentOf(*invocation_.at);
      if (!at) {
        Report("--at",
               Filled(Tr("'%1' is no moment in ISO 8601 (2024-05-01T09:30Z)"), {*invocation_.at}));
        return kBadUsage;
      }
      // Set once, so that the recall of each row, the day's numbers and a written event all refer
      // to the same moment.
      now_ = *at;
    } else {
      now_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
    }
    if (!ReadBook()) {
      return kBadInput;
    }
    const ReviewSettings settings = [] {
      CompanionProfile profile;
      return ReadReviewSettings(profile);
    }();
    FolderReviewLogs logs(invocation_.input, ReviewStateFolder());
    const bool writes = invocation_.gradeWord || invocation_.undo;
    ReplayOptions options;
    // The setting is a percentage, the replay wants a fraction: 90 becomes 0.9.
    options.retention = settings.retentionPercent / 100.0;
    // A word that the logs name but the book does not hold counts as 1. The lambda captures this,
    // so it must not be called after the run is gone.
    options.repeatCountOf = [this](std::string_view text) {
      const auto found = counts_.find(std::string(text));
      return found == counts_.end() ? 1 : found->second;
    };
    if (writes) {
      // Only a grade or an undo needs this device's name. When it is empty, the append of nothing
      // is made for the error it returns, which Failed turns into a message and a status.
      options.ownDevice = logs.Device();
      if (options.ownDevice.empty()) {
        return Failed(logs.Append(""));
      }
    }
    ReviewReading reading = ReadReviews(logs, std::move(options), writes);
    // Told before the conversion is checked, so the lines left out are reported even when the
    // command then fails.
    TellRefusals(reading);
    if (reading.conversionFailed) {
      return Failed(reading.conversionFailed);
    }
    // Grading goes before undo, undo before the numbers; the list is what remains when none of
    // them was asked for.
    if (invocation_.gradeWord) {
      return Grade(logs);
    }
    if (invocation_.undo) {
      return Undo(logs, reading.states);
    }
    if (invocation_.stats) {
      return Stats(reading.states, settings);
    }
    return List(reading.states);
  }

 private:
  // The book's distinct words in book order, as the logs write them, and their counts.
  bool ReadBook() {
    auto read = ReadNoteInput(invocation_.input, kBookMemoryPerByte);
    if (const auto* problem = std::get_if<FileFailure>(&read)) {
      Report(invocation_.input, problem->what);
      return false;
    }
    const NoteFileBytes& bytes = std::get<NoteFileBytes>(read);
    NoteRecordReader reader(bytes);
    NoteRecord record;
    while (reader.Next(record)) {
      std::string text = ReviewWordText(record.word);
      // emplace refuses a text it already has, so a repeated word keeps the count of its first
      // record and enters words_ once. It is given a copy of text, which leaves text itself free
      // to be moved into words_.
      if (counts_.emplace(text, record.repeatCount).second) {
        words_.push_back(std::move(text));
      }
    }
    return true;
  }

  int Grade(ReviewLogs& logs) {
    const std::optional<std::u16string> word = FromUtf8(*invocation_.gradeWord);
    // The word is put into the log's form before the lookup, since ReadBook stored the keys in
    // that form; the raw argument might miss a word that is there.
    if (!word || !counts_.contains(ReviewWordText(*word))) {
      Report(invocation_.input,
             Filled(Tr("'%1' is no word of the book"), {*invocation_.gradeWord}));
      return kBadInput;
    }
    const std::optional<std::string> line = EncodeReviewEvent(
        {now_, invocation_.gradeGood ? ReviewAct::Good : ReviewAct::Again, *word, {}});
    if (!line) {
      Report(invocation_.input, Tr("the word is too long for a review log line"));
      return kBadInput;
    }
    return Failed(AppendToDisk(logs, *line));
  }

  int Undo(ReviewLogs& logs, const ReviewStates& states) {
    const std::optional<ReviewStates::OwnGrade> last = states.LastOwnGrade();
    // No grade from this device and a log text that cannot be turned back into a word end alike,
    // in the message below. LastOwnGrade relies on the ownDevice that Run sets for a command that
    // writes.
    const std::optional<std::u16string> word =
        last ? WordOfReviewText(last->wordText) : std::nullopt;
    if (!word) {
      Report(invocation_.input, Tr("this device has given no grade to take back"));
      return kBadInput;
    }
    return Failed(
        AppendToDisk(logs, EncodeReviewEvent({now_, ReviewAct::Undo, *word, {}}).value()));
  }

  int List(const ReviewStates& states) {
    std::string out;
    // Goes through words_ rather than the states, which gives book order and leaves out words that
    // only the logs know. A word without a memory gets no row.
    for (const std::string& text : words_) {
      const fsrs::Memory* memory = states.Find(text);
      if (memory == nullptr) {
        continue;
      }
      const bool graded = memory->phase != ReviewPhase::New;
      out += text;
      out += '\t';
      out += ReviewPhaseName(memory->phase);
      // The columns after word and phase: stability, difficulty, recall at now_, interval in days,
      // due moment in UTC, reviews, lapses. A word still in the New phase has no due moment and
      // shows "-", so the number of columns stays the same.
      out += '\t' + Fixed(memory->stability) + '\t' + Fixed(memory->difficulty) + '\t' +
             Fixed(fsrs::Recall(*memory, now_)) + '\t' + std::to_string(memory->intervalDays) +
             '\t' + (graded ? FormatIsoUtc(memory->dueMs) : std::string("-")) + '\t' +
             std::to_string(memory->reviews) + '\t' + std::to_string(memory->lapses) + '\n';
    }
    return Write(out);
  }

  int Stats(const ReviewStates& states, const ReviewSettings& settings) {
    const ReviewNumbers numbers =
        CountReviews(states, words_, settings.newWordsPerDay, now_, LocalReviewDayStart);
    // One name, a tab and a value per line. Without a retention figure the line stays and shows
    // "-", so a reader of the output finds the same names each time.
    std::string out = "due-now\t" + std::to_string(numbers.dueNow) + "\ndue-today\t" +
                      std::to_string(numbers.dueToday) + "\nnew-today\t" +
                      std::to_string(numbers.newToday) + "\nleft-today\t" +
                      std::to_string(numbers.leftToday) + "\nreviews-today\t" +
                      std::to_string(numbers.reviewsToday) + "\nretention-30-days\t" +
                      (numbers.retention ? Fixed(*numbers.retention) : std::string("-")) + '\n';
    // Days are numbered from 0, as duePerDay is.
    for (std::size_t day = 0; day < numbers.duePerDay.size(); ++day) {
      out +=
          "due-day-" + std::to_string(day) + '\t' + std::to_string(numbers.duePerDay[day]) + '\n';
    }
    return Write(out);
  }

  // One message for every line left out.
  void TellRefusals(const ReviewReading& reading) {
    // A damaged earlier file adds one to the lines refused in it: 2 refused, the damage and a log
    // with 3 refused lines make 2 + 1 + 3 = 6.
    std::size_t lines = reading.earlierRefused + (reading.earlierDamaged ? 1 : 0);
    for (const RefusedLines& log : reading.refused) {
      lines += log.count;
    }
    if (lines == 0) {
      return;
    }
    // A refused log line is named first where there is one; the earlier file is named only when no
    // log had any.
    const std::string first =
        !reading.refused.empty()
            ? Filled(Tr("%1.log line %2"), {reading.refused.front().device,
                                            std::to_string(reading.refused.front().firstLine)})
            : std::string(Tr("the review file of an earlier version"));
    Report(invocation_.input,
           Filled(TrPlural("%1 line of the review logs left out, unreadable or out of range "
                           "(the first: %2)",
                           "%1 lines of the review logs left out, unreadable or out of range "
                           "(the first: %2)",
                           lines),
                  {std::to_string(lines), first}));
  }

  // No error means kDone, so Grade and Undo can return the outcome of their append straight
  // through here.
  int Failed(const std::optional<FileError>& error) {
    if (!error) {
      return kDone;
    }
    Report(ToUtf8(error->path),
           Filled(Tr("cannot write: %1"), {ToUtf8(DescribeFileError(*error))}));
    return kBadInput;
  }

  int Write(const std::string& out) {
    if (std::fwrite(out.data(), 1, out.size(), console_.out) != out.size() ||
        std::fflush(console_.out) != 0) {
      Report(Tr("standard output"), Tr("cannot write"));
      return kBadInput;
    }
    return kDone;
  }

  void Report(std::string_view where, std::string_view what) {
    // A string_view need not end in NUL, so the length goes along as the precision, which printf
    // takes as an int.
    std::fprintf(console_.err, "wordnote: %.*s: %.*s\n", static_cast<int>(where.size()),
                 where.data(), static_cast<int>(what.size()), what.data());
  }

  const Invocation& invocation_;
  const Console& console_;
  std::int64_t now_ = 0;
  std::vector<std::string> words_;
  // Keeps no order of its own, which is why words_ holds the same texts in book order.
  std::unordered_map<std::string, int> counts_;
};

}  // namespace

int RunReview(const Invocation& invocation, const Console& console) {
  return ReviewRun(invocation, console).Run();
}

}  // namespace wordkit::wordnote
