#pragma once
// Context menus in tests: instead of the modal menu loop, the popup tracker records what a menu
// offers and picks the item captioned Choose (none when no item has that caption).
#include <string>
#include <utility>
#include <vector>

#include "Menus.h"

inline void TrackPopupsChoosing(std::vector<std::pair<std::string, bool>>& Shown, const std::string& Choose)
{
    SetPopupTracker([&Shown, &Choose](TPopupMenu* Menu, int, int) -> TMenuItem* {
        Shown.clear();
        TMenuItem* chosen = nullptr;
        for (int i = 0; i < Menu->Items()->Count(); ++i) {
            TMenuItem* it = Menu->Items()->Items(i);
            Shown.emplace_back(it->Caption(), it->Enabled());
            if (it->Caption() == Choose)
                chosen = it;
        }
        return chosen;
    });
}
