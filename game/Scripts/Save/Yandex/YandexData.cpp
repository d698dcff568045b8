#include "Scripts/Save/Yandex/YandexData.h"
