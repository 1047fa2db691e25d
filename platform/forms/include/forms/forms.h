// The forms run time: everything a program's forms use.
#pragma once

#include "forms/app.h"
#include "forms/basics.h"
#include "forms/command_button.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/menu.h"
#include "forms/message_box.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"
#include "forms/text_box.h"
#include "forms/timer.h"
