#include "mid/Panel.h"
