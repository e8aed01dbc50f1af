// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translation.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace wordkit {
namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lowered;
}

// A gettext .mo file: a header, then a table of the original texts and one of their
// translations, each entry a length and an offset of a NUL-terminated string. A text with
// plural forms is stored as "singular\0plural" and its translation as "form0\0form1...".
class MessageCatalogue {
 public:
  static std::unique_ptr<MessageCatalogue> Parse(std::string bytes) {
    auto catalogue = std::unique_ptr<MessageCatalogue>(new MessageCatalogue(std::move(bytes)));
    if (!catalogue->Index()) {
      return nullptr;
    }
    return catalogue;
  }

  // All forms of the text's translation, or nothing.
  std::optional<std::string_view> Find(std::string_view text) const {
    auto found = translations_.find(text);
    if (found == translations_.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  unsigned PluralForms() const { return pluralForms_; }

 private:
  explicit MessageCatalogue(std::string bytes) : bytes_(std::move(bytes)) {}

  std::optional<std::uint32_t> Word(std::size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) {
      return std::nullopt;
    }
    std::uint32_t word = 0;
    std::memcpy(&word, bytes_.data() + offset, 4);
    return swapped_ ? __builtin_bswap32(word) : word;
  }

  // The string of a table entry: its bytes, with the NUL that must follow them.
  std::optional<std::string_view> Entry(std::size_t table, std::uint32_t index) const {
    auto length = Word(table + 8ull * index);
    auto offset = Word(table + 8ull * index + 4);
    if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset <= *length ||
        bytes_[*offset + *length] != '\0') {
      return std::nullopt;
    }
    return std::string_view(bytes_.data() + *offset, *length);
  }

  bool Index() {
    auto magic = Word(0);
    if (magic == 0xde120495u) {
      swapped_ = true;
    } else if (magic != 0x950412deu) {
      return false;
    }
    auto revision = Word(4), count = Word(8), originals = Word(12), translated = Word(16);
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translated ||
        *count > bytes_.size() / 16) {
      return false;
    }
    bool utf8 = false;
    for (std::uint32_t i = 0; i < *count; ++i) {
      auto original = Entry(*originals, i), translation = Entry(*translated, i);
      if (!original || !translation) {
        return false;
      }
      if (original->empty()) {
        utf8 = ReadHeader(*translation);
        continue;
      }
      // A plural text is looked up by its singular.
      translations_.emplace(original->substr(0, original->find('\0')), *translation);
    }
    return utf8;
  }

  // The header's character set (only UTF-8 is taken) and number of plural forms.
  bool ReadHeader(std::string_view header) {
    const std::string lowered = Lowered(header);
    if (auto at = lowered.find("nplurals="); at != std::string::npos) {
      unsigned forms = 0;
      for (std::size_t i = at + 9; i < lowered.size() && lowered[i] >= '0' && lowered[i] <= '9';
           ++i) {
        forms = std::min(forms * 10 + static_cast<unsigned>(lowered[i] - '0'), 100u);
      }
      pluralForms_ = std::max(forms, 1u);
    }
    return lowered.find("charset=utf-8") != std::string::npos;
  }

  std::string bytes_;
  bool swapped_ = false;
  unsigned pluralForms_ = 2;
  std::unordered_map<std::string_view, std::string_view> translations_;
};

// Catalogues once used are kept, so that the texts handed out stay valid.
std::mutex catalogues_mutex;
std::vector<std::unique_ptr<MessageCatalogue>>& Catalogues() {
  static std::vector<std::unique_ptr<MessageCatalogue>> catalogues;
  return catalogues;
}
std::atomic<const MessageCatalogue*> current{nullptr};

}  // namespace

const char* Tr(const char* text) {
  const MessageCatalogue* catalogue = current.load(std::memory_order_acquire);
  if (catalogue == nullptr) {
    return text;
  }
  auto found = catalogue->Find(text);
  return found && !found->empty() ? found->data() : text;
}

const char* TrPlural(const char* singular, const char* plural, unsigned long count) {
  const char* untranslated = count == 1 ? singular : plural;
  const MessageCatalogue* catalogue = current.load(std::memory_order_acquire);
  if (catalogue == nullptr) {
    return untranslated;
  }
  auto found = catalogue->Find(singular);
  if (!found || found->empty()) {
    return untranslated;
  }
  // One form (Korean, Japanese ...) or the rule of English; the catalogues we ship need no other.
  unsigned form = catalogue->PluralForms() == 1 ? 0 : (count == 1 ? 0 : 1);
  std::string_view forms = *found;
  for (; form > 0; --form) {
    std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) {
      break;
    }
    forms.remove_prefix(end + 1);
  }
  return forms.data();
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string filled;
  filled.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < arguments.size()) {
        filled += arguments.begin()[index];
        ++i;
        continue;
      }
    }
    filled += pattern[i];
  }
  return filled;
}

bool UseMessageCatalogue(std::string bytes) {
  auto catalogue = MessageCatalogue::Parse(std::move(bytes));
  if (!catalogue) {
    return false;
  }
  std::lock_guard lock(catalogues_mutex);
  current.store(catalogue.get(), std::memory_order_release);
  Catalogues().push_back(std::move(catalogue));
  return true;
}

void UseNoMessageCatalogue() {
  current.store(nullptr, std::memory_order_release);
}

std::vector<std::string> MessageLanguages(const LocaleEnvironment& environment) {
  const std::string& locale = !environment.all.empty()        ? environment.all
                              : !environment.messages.empty() ? environment.messages
                                                              : environment.lang;
  if (locale.empty() || locale == "C" || locale == "POSIX") {
    return {};
  }
  if (auto dot = locale.find('.'); dot != std::string::npos) {
    std::string codeset = Lowered(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
    std::erase(codeset, '-');
    if (codeset != "utf8") {
      return {};
    }
  }
  std::vector<std::string> names;
  auto add = [&](std::string name) {
    if (!name.empty() && name != "C" && name != "POSIX" &&
        std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(std::move(name));
    }
  };
  std::string_view list = environment.language.empty() ? locale : environment.language;
  while (!list.empty()) {
    std::string_view name = list.substr(0, list.find(':'));
    list.remove_prefix(std::min(list.size(), name.size() + 1));
    name = name.substr(0, name.find_first_of(".@"));
    add(std::string(name));
    add(std::string(name.substr(0, name.find('_'))));
  }
  return names;
}

}  // namespace wordkit
