// The pile-cap design modules, one procedure each.
#pragma once

namespace pile_caps {

void kep2();  // cap on two piles
void kep3();  // cap on three piles
void kep4();  // cap on four piles

}  // namespace pile_caps
