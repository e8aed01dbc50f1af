// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_kvtml.h"

#include <libxml/xmlreader.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/translation.h"
#include "core/utf.h"

namespace wordkit::formats {
namespace {

bool Named(const xmlChar* name, const char* expected) {
  return name != nullptr && std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

class KvtmlReader {
 public:
  KvtmlReader(std::string_view bytes, RowReceiver& receiver) : receiver_(receiver) {
    reader_.reset(xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                         XML_PARSE_HUGE | XML_PARSE_BIG_LINES));
    if (reader_) {
      xmlTextReaderSetStructuredErrorHandler(reader_.get(), &KvtmlReader::OnError, this);
    }
  }

  std::optional<InputProblem> Read() {
    if (!reader_) {
      return InputProblem{1, Tr("cannot be read as XML")};
    }
    int status = 0;
    while ((status = xmlTextReaderRead(reader_.get())) == 1) {
      if (auto problem = Step()) {
        return problem;
      }
    }
    if (status < 0 || error_) {
      return error_.value_or(InputProblem{1, Tr("is not well-formed XML")});
    }
    if (!sawRoot_) {
      return InputProblem{1, Tr("holds no KVTML document")};
    }
    if (leftOut_) {
      receiver_.Note(
          {leftOutLine_, Tr("languages after the second, lessons and grades are left "
                            "out; only each entry's word, reading and meaning are read")});
    }
    return std::nullopt;
  }

 private:
  enum class Field { None, Word, Reading, Meaning };

  std::optional<InputProblem> Step() {
    xmlTextReaderPtr r = reader_.get();
    const int type = xmlTextReaderNodeType(r);
    const int depth = xmlTextReaderDepth(r);
    const xmlChar* name = xmlTextReaderConstLocalName(r);
    if (type == XML_READER_TYPE_ELEMENT) {
      if (depth == 0) {
        if (!Named(name, "kvtml")) {
          return InputProblem{Line(),
                              Tr("is XML but not a KVTML document (its root is not kvtml)")};
        }
        xmlChar* version =
            xmlTextReaderGetAttribute(r, reinterpret_cast<const xmlChar*>("version"));
        const bool two = version != nullptr && std::atof(reinterpret_cast<char*>(version)) >= 2.0;
        xmlFree(version);
        if (!two) {
          return InputProblem{Line(), Tr("is KVTML of a version before 2.0, which is not read")};
        }
        sawRoot_ = true;
      } else if (depth == 1 && Named(name, "lessons")) {
        LeftOut();
      } else if (depth == 2 && inEntries_ && Named(name, "entry")) {
        StartEntry();
      } else if (depth == 1 && Named(name, "entries")) {
        inEntries_ = !xmlTextReaderIsEmptyElement(r);
      } else if (depth == 3 && inEntry_ && Named(name, "translation")) {
        translation_ = TranslationId();
        if (translation_ > 1) {
          LeftOut();
        }
      } else if (depth == 4 && inEntry_) {
        field_ = Field::None;
        if (Named(name, "text")) {
          field_ = translation_ == 0   ? Field::Word
                   : translation_ == 1 ? Field::Meaning
                                       : Field::None;
        } else if (Named(name, "pronunciation") && translation_ == 0) {
          field_ = Field::Reading;
        } else if (Named(name, "grade")) {
          LeftOut();
        }
        if (xmlTextReaderIsEmptyElement(r)) {
          field_ = Field::None;
        }
      }
    } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
               type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
      if (field_ != Field::None && depth == 5) {
        const xmlChar* value = xmlTextReaderConstValue(r);
        auto text = FromUtf8(reinterpret_cast<const char*>(value));
        std::u16string& into = field_ == Field::Word      ? word_
                               : field_ == Field::Reading ? reading_
                                                          : meaning_;
        into += text.value_or(u"\uFFFD");
      }
    } else if (type == XML_READER_TYPE_END_ELEMENT) {
      if (depth == 4) {
        field_ = Field::None;
      } else if (depth == 3) {
        translation_ = -1;
      } else if (depth == 2 && inEntry_) {
        return EndEntry();
      } else if (depth == 1) {
        inEntries_ = false;
      }
    }
    if (type == XML_READER_TYPE_ELEMENT && depth == 2 && inEntry_ &&
        xmlTextReaderIsEmptyElement(r)) {
      return EndEntry();
    }
    return std::nullopt;
  }

  void StartEntry() {
    inEntry_ = true;
    entryLine_ = Line();
    word_.clear();
    reading_.clear();
    meaning_.clear();
  }

  std::optional<InputProblem> EndEntry() {
    inEntry_ = false;
    return receiver_.Row({entryLine_, word_, reading_, meaning_, 1});
  }

  int TranslationId() {
    xmlChar* id = xmlTextReaderGetAttribute(reader_.get(), reinterpret_cast<const xmlChar*>("id"));
    int value = id == nullptr ? -1 : std::atoi(reinterpret_cast<char*>(id));
    xmlFree(id);
    return value;
  }

  void LeftOut() {
    if (!leftOut_) {
      leftOut_ = true;
      leftOutLine_ = Line();
    }
  }

  // The line of the node the reader stands on.
  std::size_t Line() const {
    long line = xmlGetLineNo(xmlTextReaderCurrentNode(reader_.get()));
    return line > 0 ? static_cast<std::size_t>(line) : 1;
  }

  static void OnError(void* self, xmlErrorPtr error) {
    auto* reader = static_cast<KvtmlReader*>(self);
    if (reader->error_ || error == nullptr || error->level < XML_ERR_ERROR) {
      return;
    }
    std::string what = error->message != nullptr ? error->message : "";
    while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) {
      what.pop_back();
    }
    reader->error_ = InputProblem{error->line > 0 ? static_cast<std::size_t>(error->line) : 1,
                                  Filled(Tr("is not well-formed XML: %1"), {what})};
  }

  struct Free {
    void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
  };
  std::unique_ptr<xmlTextReader, Free> reader_;
  RowReceiver& receiver_;
  std::optional<InputProblem> error_;
  bool sawRoot_ = false;
  bool inEntries_ = false;
  bool inEntry_ = false;
  int translation_ = -1;
  Field field_ = Field::None;
  std::size_t entryLine_ = 0;
  bool leftOut_ = false;
  std::size_t leftOutLine_ = 0;
  std::u16string word_, reading_, meaning_;
};

}  // namespace

std::variant<ImportedBook, InputProblem> ImportKvtml(std::string_view bytes, bool hangulReadings) {
  return ImportWith([&](RowReceiver& receiver) { return KvtmlReader(bytes, receiver).Read(); },
                    hangulReadings);
}

}  // namespace wordkit::formats
