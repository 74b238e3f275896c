/*
 * Passes a sound type on to AudioManager as an unlooped effect at normal pitch.
 */
#include "Modules/Audio/AudioManager/SFXAnimHelper.h"

#include "Modules/Audio/AudioManager/AudioManager.h"

namespace Modules::Audio::AudioManager {

void SFXAnimHelper::PlayAudio(AudioType type) {
    AudioManager::PlayAudio(type, false);
}

} // namespace Modules::Audio::AudioManager
