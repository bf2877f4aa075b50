// The plug-in object that main builds: the effect plus its editor.
#pragma once

#include "engine/VantrelEditController.h"
#include "engine/VantrelEffect.h"

class VantrelPlugin : public VantrelEffect {
public:
    explicit VantrelPlugin(audioMasterCallback audioMaster);
    ~VantrelPlugin() override;

    // Stores the value, then lets the editor follow (every index, so the
    // editor decides what it ignores).
    void setParameter(VstInt32 index, float value) override;

private:
    VantrelEditController editController{*this};
};
