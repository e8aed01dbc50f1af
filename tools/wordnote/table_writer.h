#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace wordkit::wordnote {

// Builds UTF-8 rows for spreadsheets and flashcard apps from UTF-16 texts, in one pass per
// field: a field holding a tab, CR, LF, '"' or ',', or starting with U+FEFF, is wrapped in
// quotes with each inner '"' doubled; an unpaired surrogate becomes U+FFFD. Big word books make big
// texts, so the buffer is never filled with zeros first and grows only when the expected size was
// short.
class TableWriter {
 public:
  explicit TableWriter(std::size_t expectedBytes = 0);

  // word TAB reading TAB meaning TAB count LF
  void Row(std::u16string_view word, std::u16string_view reading, std::u16string_view meaning,
           std::int32_t count);
  void Field(std::u16string_view text);
  void Raw(std::string_view ascii);

  std::string_view Text() const { return {buffer_.get(), used_}; }

 private:
  char* Room(std::size_t bytes);  // where the next bytes go, with at least that much space
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

}  // namespace wordkit::wordnote
