#pragma once
#include "mid/Window.h"
