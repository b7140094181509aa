#include "map/screens/MapScreenController.h"
