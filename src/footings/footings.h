// What the footings share.
#pragma once

namespace footings {

// A wall at least as wide as the footing leaves no slab to design.
inline constexpr char kWallWiderThanFooting[] = "parede mais larga que a sapata: verifique os dados";

}  // namespace footings
