// Where a key sits on the keyboard, as a US layout names it. Windows keeps
// the virtual-key codes of a key's position on layouts whose letters are not
// Latin, so P and U stay P and U on a Russian or Greek keyboard.
#pragma once

namespace keyPositions {

// The virtual-key code a US layout gives the key with this scan code (as
// keyNames::scanCodeAt gives it), or 0 for keys outside the main block.
int usVirtualKeyAt(int scanCode);

}  // namespace keyPositions
