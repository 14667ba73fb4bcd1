#include "low/Up.h"
