// The editor kit: everything an editor built on it includes.
#pragma once

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_button_state.h"
#include "platform/gui/c_color.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_control_listener.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_editor.h"
#include "platform/gui/c_font.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_horizontal_switch.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/c_point.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/c_slider.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/c_view.h"
