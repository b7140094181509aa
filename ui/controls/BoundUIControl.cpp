// The shape is a template; this unit checks that its header compiles on its own.
#include "ui/controls/BoundUIControl.h"
