#pragma once
#include "low/Low.h"
#include "other/Other.h"
