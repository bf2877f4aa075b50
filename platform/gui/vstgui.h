// The editor kit: everything an editor built on it includes.
#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CControlListener.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CEditor.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CHorizontalSwitch.h"
#include "platform/gui/CParamDisplay.h"
#include "platform/gui/CPoint.h"
#include "platform/gui/CRect.h"
#include "platform/gui/CSlider.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CView.h"
