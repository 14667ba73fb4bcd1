// The identifiers of the type library, defined once.
#include <initguid.h>

#include "Tavrolin_h.h"
