#pragma once
#include "platform/types.h"
#include "platform/kernel/resource.h"
