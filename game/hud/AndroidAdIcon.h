#pragma once
// A marker on the advert icon of a screen: it has no behaviour; platform code finds the icon
// by it.
#include "game/services/BaseBehaviour.h"

/// Marks an advert icon.
class AndroidAdIcon : public TBCore::BaseBehaviour {};
