// Dialogue: the captain's lines for one talk, each a text of the string tables; the words are
// looked up in the language of the moment the talk starts.
#pragma once

#include <vector>

#include "platform/base/localization.h"

namespace ws {

struct Dialogue {
  /// The sentences, in the order they are said.
  std::vector<LocalizedString> Sentencess;
};

}  // namespace ws
