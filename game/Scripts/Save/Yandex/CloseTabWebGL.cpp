#include "Scripts/Save/Yandex/CloseTabWebGL.h"
