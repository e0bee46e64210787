// Pizza2Types: the kinds of pizza of the pizza boxes; the answer buttons pass these numbers.
#pragma once

#include <cstdint>

namespace ws {

enum class Pizza2Types : int32_t { MargheritaBasilico = 0, CheddarRucola = 1, MargheritaFunghi = 2 };

inline constexpr int kPizza2TypeCount = 3;

}  // namespace ws
