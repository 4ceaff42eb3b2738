#include "low/Low.h"
#include <QString>
#include <string>
