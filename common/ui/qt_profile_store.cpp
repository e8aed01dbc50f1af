#include "ui/qt_profile_store.h"

#include <QSettings>
#include <QVariant>

#include "core/integer_text.h"

namespace wordkit {
namespace {

constexpr const char* kOrganisation = "Wordkit";

QString KeyPath(std::string_view section, std::string_view key) {
  return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + u'/' +
         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

std::u16string ToU16(const QString& text) {
  return text.toStdU16String();
}

}  // namespace

QtProfileStore::QtProfileStore(const QString& program)
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganisation, program)) {}

QtProfileStore::QtProfileStore(const ProfileFile& file)
    : settings_(std::make_unique<QSettings>(file.path, QSettings::NativeFormat)) {}

QtProfileStore::~QtProfileStore() = default;

std::int32_t QtProfileStore::ReadInt(std::string_view section, std::string_view key,
                                     std::int32_t fallback) {
  const QVariant value = settings_->value(KeyPath(section, key));
  if (!value.isValid()) {
    return fallback;
  }
  // A hand-edited value with a comma comes back as a list of two or more texts, which turns
  // into the empty text here: not an integer either.
  return ParseInteger(ToU16(value.toString())).value_or(fallback);
}

std::u16string QtProfileStore::ReadString(std::string_view section, std::string_view key,
                                          std::u16string_view fallback) {
  const QVariant value = settings_->value(KeyPath(section, key));
  if (!value.isValid()) {
    return std::u16string(fallback);
  }
  // QSettings splits an unquoted hand-written value at its commas; a file name may hold them.
  if (value.typeId() == QMetaType::QStringList) {
    return ToU16(value.toStringList().join(u','));
  }
  // A value in QSettings' own notation for other types (@Rect(1 2 3 4), @Variant(...)) is no text.
  if (value.typeId() != QMetaType::QString) {
    return std::u16string(fallback);
  }
  return ToU16(value.toString());
}

void QtProfileStore::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
  settings_->setValue(KeyPath(section, key), value);
  settings_->sync();
}

void QtProfileStore::WriteString(std::string_view section, std::string_view key,
                                 std::u16string_view value) {
  settings_->setValue(KeyPath(section, key),
                      QString::fromUtf16(value.data(), static_cast<qsizetype>(value.size())));
  settings_->sync();
}

void QtProfileStore::RemoveKey(std::string_view section, std::string_view key) {
  settings_->remove(KeyPath(section, key));
  settings_->sync();
}

QString QtProfileStore::FilePath() const {
  return settings_->fileName();
}

}  // namespace wordkit
