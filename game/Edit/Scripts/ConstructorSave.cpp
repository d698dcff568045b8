#include "Edit/Scripts/ConstructorSave.h"

bool ConstructorSave::Save(DataManager&) { return false; }
