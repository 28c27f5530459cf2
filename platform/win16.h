#pragma once
// The one header of the window-system layer that the program includes.
#include "platform/commdlg/commdlg.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/printer/printer.h"
#include "platform/types.h"
#include "platform/user/clipboard.h"
#include "platform/user/dialog.h"
#include "platform/user/drop.h"
#include "platform/user/help.h"
#include "platform/user/user.h"
