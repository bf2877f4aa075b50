// Everything of the VST 3 interface this project declares.
#pragma once

#include "vst3_base.h"
#include "vst3_component.h"
#include "vst3_controller.h"
#include "vst3_events.h"
#include "vst3_factory.h"
#include "vst3_message.h"
#include "vst3_processor.h"
#include "vst3_stream.h"
#include "vst3_view.h"
#include "text16.h"
