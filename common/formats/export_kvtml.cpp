// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_kvtml.h"

#include <libxml/xmlwriter.h>

#include <charconv>
#include <cstdio>
#include <memory>

#include "core/translation.h"
#include "core/utf.h"
#include "formats/book_filler.h"
#include "formats/utf8_writing.h"

namespace wordkit::formats {
namespace {

// Checks and writes a word list as an XML document through libxml2's text writer, which streams
// into the caller's sink. KvtmlProblem runs XmlRefuses over the fields of each word and reports
// the first refusal. ExportKvtml doesn't run that check itself; it drives KvtmlWriter, which turns
// UTF-16 into UTF-8 and passes finished bytes on through a callback. The elements are nested by
// hand, so each Start needs its End in the right place, except for the root, which the end of the
// document closes.
const xmlChar* Xml(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}

// What of a text XML 1.0 cannot carry, or nothing: it allows tab, LF, CR and every other
// character from U+0020 on but U+FFFE, U+FFFF and surrogates that stand alone.
std::optional<std::string> XmlRefuses(std::u16string_view text) {
  // "U+", four hex digits and the NUL take 7 bytes; a char16_t never needs a fifth digit.
  char code[8];
  auto named = [&](char16_t u) {
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
    return std::string(code);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') {
      return Filled(Tr("a control character (%1)"), {named(u)});
    }
    if (u == 0xFFFE || u == 0xFFFF) {
      return Filled(Tr("%1 (no character)"), {named(u)});
    }
    // A high surrogate must be followed by a low one. For U+20BB7, stored as D842 DFB7, the first
    // is not above DBFF and DFB7 & FC00 is DC00, so the pair passes.
    if (u >= 0xD800 && u <= 0xDFFF) {
      if (u > 0xDBFF || i + 1 == text.size() || (text[i + 1] & 0xFC00) != 0xDC00) {
        return Filled(Tr("a lone surrogate (%1)"), {named(u)});
      }
      // Steps over the low half, which the next round would otherwise report as standing alone.
      ++i;
    }
  }
  return std::nullopt;
}

// Owns the libxml2 writer but only borrows the sink, which must outlive it: freeing the writer may
// still push buffered bytes out through Put.
class KvtmlWriter {
 public:
  explicit KvtmlWriter(ByteSink& sink) {
    // No close callback, since the sink stays the caller's.
    xmlOutputBufferPtr output = xmlOutputBufferCreateIO(&KvtmlWriter::Put, nullptr, &sink, nullptr);
    writer_.reset(xmlNewTextWriter(output));  // the writer owns the buffer
    xmlTextWriterSetIndent(writer_.get(), 1);
    xmlTextWriterSetIndentString(writer_.get(), Xml(" "));
  }

  void Start(const char* name) { xmlTextWriterStartElement(writer_.get(), Xml(name)); }
  void End() { xmlTextWriterEndElement(writer_.get()); }
  void Attribute(const char* name, const char* value) {
    xmlTextWriterWriteAttribute(writer_.get(), Xml(name), Xml(value));
  }
  // Takes UTF-8 that ends in NUL; libxml2 escapes markup characters such as '<' and '&' in it.
  void Element(const char* name, const char* text) {
    xmlTextWriterWriteElement(writer_.get(), Xml(name), Xml(text));
  }
  void Element(const char* name, std::u16string_view text) {
    // One more byte for the NUL that libxml2 expects. The buffer is kept between calls to spare an
    // allocation per field, and each call overwrites it.
    utf8_.resize(MostUtf8BytesOf(text) + 1);
    char* end = PutUtf8(utf8_.data(), text);
    *end = '\0';
    Element(name, utf8_.data());
  }
  void IdAttribute(std::size_t id) {
    // A 64-bit id has at most 20 digits. to_chars writes no NUL, so its range stops one byte short
    // to leave room for it.
    char digits[24];
    *std::to_chars(digits, digits + sizeof digits - 1, id).ptr = '\0';
    Attribute("id", digits);
  }
  xmlTextWriterPtr Get() const { return writer_.get(); }

 private:
  // Returning the full length tells libxml2 that all the bytes were taken.
  static int Put(void* context, const char* bytes, int length) {
    static_cast<ByteSink*>(context)->Put(std::string_view(bytes, static_cast<std::size_t>(length)));
    return length;
  }
  struct Free {
    void operator()(xmlTextWriterPtr writer) const { xmlFreeTextWriter(writer); }
  };
  std::unique_ptr<xmlTextWriter, Free> writer_;
  std::string utf8_;
};

}  // namespace

std::optional<std::string> KvtmlProblem(const WordList& words) {
  std::optional<std::string> problem;
  words.ForEach([&](const WordEntryView& e) {
    const std::u16string_view fields[] = {e.word, e.yomigana, e.meaning};
    // TRANSLATORS: %1 is a word, %2 the character in it, or in its reading or meaning, that
    // XML cannot carry.
    const char* patterns[] = {
        TrNoop("the word %1 holds %2, which XML cannot carry"),
        TrNoop("the reading of the word %1 holds %2, which XML cannot carry"),
        TrNoop("the meaning of the word %1 holds %2, which XML cannot carry")};
    // ForEach still visits the remaining words, but once a problem is set this loop does nothing,
    // so the first one found stands. Within a word the order is word, reading, meaning.
    for (std::size_t i = 0; i < 3 && !problem; ++i) {
      if (auto what = XmlRefuses(fields[i])) {
        problem = Filled(Tr(patterns[i]), {Quoted(e.word), *what});
      }
    }
  });
  return problem;
}

void ExportKvtml(const WordList& words, ByteSink& sink, std::u16string_view title) {
  KvtmlWriter xml(sink);
  xmlTextWriterStartDocument(xml.Get(), "1.0", "UTF-8", nullptr);
  xmlTextWriterWriteDTD(xml.Get(), Xml("kvtml"), Xml("kvtml2.dtd"),
                        Xml("http://edu.kde.org/kvtml/kvtml2.dtd"), nullptr);
  xml.Start("kvtml");
  xml.Attribute("version", "2.0");

  xml.Start("information");
  xml.Element("generator", "wordnote");
  xml.Element("title", title);
  xml.End();

  xml.Start("identifiers");
  // The place in this array is the identifier's id, and the translations below refer to it: 0 for
  // the word, 1 for the meaning. Reordering the rows would swap the languages.
  const char* languages[][2] = {{"日本語", "ja"}, {"한국어", "ko"}};
  for (std::size_t id = 0; id < 2; ++id) {
    xml.Start("identifier");
    xml.IdAttribute(id);
    xml.Element("name", languages[id][0]);
    xml.Element("locale", languages[id][1]);
    xml.End();
  }
  xml.End();

  // KVTML readers refuse an entries element without entries: it comes with the first word.
  std::size_t count = 0;
  // The count also serves as the next entry's id: three words get 0, 1 and 2, the same ids the
  // lesson lists afterwards.
  words.ForEach([&](const WordEntryView& e) {
    if (count == 0) {
      xml.Start("entries");
    }
    xml.Start("entry");
    xml.IdAttribute(count++);
    xml.Start("translation");
    xml.IdAttribute(0);
    xml.Element("text", e.word);
    if (!e.yomigana.empty()) {
      xml.Element("pronunciation", e.yomigana);
    }
    xml.End();
    xml.Start("translation");
    xml.IdAttribute(1);
    xml.Element("text", e.meaning);
    xml.End();
    xml.End();
  });
  // Closes the entries element, which is open only if there was a word; an empty book gets neither
  // entries nor lessons.
  if (count > 0) {
    xml.End();
    xml.Start("lessons");
    xml.Start("container");
    xml.Element("name", title);
    xml.Element("inpractice", "true");
    for (std::size_t id = 0; id < count; ++id) {
      xml.Start("entry");
      xml.IdAttribute(id);
      xml.End();
    }
    xml.End();
    xml.End();
  }
  // Ending the document also closes the kvtml element, still open here.
  xmlTextWriterEndDocument(xml.Get());
  xmlTextWriterFlush(xml.Get());
}

}  // namespace wordkit::formats
