#include "low/Low.h"
#include "mid/Mid.h"
#include "gtest/gtest.h"
