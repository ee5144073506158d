#pragma once

// Every collection: arrays, lists and maps.

#include "platform/base/Array.h"
#include "platform/base/List.h"
#include "platform/base/Map.h"
