#include "Components/Rate/YandexRate.h"
