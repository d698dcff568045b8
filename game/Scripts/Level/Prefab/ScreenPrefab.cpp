#include "Scripts/Level/Prefab/ScreenPrefab.h"

void ScreenPrefab::AddScreen(bool) {}
