#include "Components/LeaderBoard/Yandex/GetLBYandex.h"
