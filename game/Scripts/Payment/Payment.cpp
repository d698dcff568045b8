#include "Scripts/Payment/Payment.h"
