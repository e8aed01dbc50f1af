// SPDX-License-Identifier: GPL-3.0-or-later
// The deck taking in its note file again while it runs.
#include <memory>
#include <utility>

#include "core/note_codec.h"
#include "flashpal/logic/word_deck.h"
#include "flashpal/logic/word_shuffle.h"

namespace wordkit {
namespace {

// The element of `order` holding `entry` nearest to `near`, or nothing.
std::optional<std::size_t> NearestOccurrence(const std::vector<std::uint32_t>& order,
                                             std::uint32_t entry, std::size_t near) {
  std::optional<std::size_t> best;
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (order[at] != entry) {
      continue;
    }
    const std::size_t distance = at > near ? at - near : near - at;
    if (!best || distance < (*best > near ? *best - near : near - *best)) {
      best = at;
    }
  }
  return best;
}

}  // namespace

bool CWordDeck::Follow(FileRead read) {
  // An empty file, and an empty book (its byte-order mark alone), keep the words on show: the
  // companion has nothing else to show, and ends only at its start on an empty book.
  if (!read.bytes || read.bytes->size() <= 2) {
    return false;
  }
  const std::optional<WordEntryView> current = Current();
  const std::u16string shown = current ? std::u16string(current->word) : std::u16string();
  const bool hadWord = current.has_value();
  const std::size_t before = position_;

  WordBook entries;
  auto bytes = std::make_shared<const NoteFileBytes>(std::move(*read.bytes));
  read.bytes.reset();
  if (seams_.versions != nullptr) {
    seams_.versions->Seen(notePath_, bytes->Bytes());
  }
  DecodeNoteFile(bytes, entries);
  std::vector<std::uint32_t> order = RecordOrder(entries, *bytes);
  entries_ = std::move(entries);
  order_ = std::move(order);
  if (settings_.randomOrder != 0) {
    ShuffleWords(order_, seams_.random);
  }

  std::optional<std::size_t> kept;
  if (hadWord) {
    if (const std::optional<WordEntryView> found = entries_.Find(shown)) {
      kept = NearestOccurrence(order_, static_cast<std::uint32_t>(entries_.PositionOf(found->word)),
                               before);
    }
  }
  position_ = kept ? *kept : (order_.empty() ? 0 : before % order_.size());
  // The word that stays on show keeps its grade on this showing.
  review_.BookChanged(notePath_, entries_, order_, kept);
  if (!kept && !order_.empty() && !ReviewOrderInForce(settings_)) {
    review_.Showing(position_);
  }
  return true;
}

}  // namespace wordkit
