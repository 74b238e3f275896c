#include "Modules/Audio/AudioManager/AudioItem.h"

#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <string>

namespace Modules::Audio::AudioManager {

AudioItem AudioItem::Load(std::string_view assetPath) {
    using Engine::Json::Member;
    const auto asset = Engine::Resources::LoadJson(assetPath);
    AudioItem item;
    item.AudioType =
        Engine::Json::ReadEnum<Modules::Audio::AudioManager::AudioType>(Member(asset, "AudioType"));
    // Relative to the audio folder, so assets stay valid wherever the folder's resource root lies.
    item.AudioClip =
        Engine::AudioClip::Load(std::string(FOLDER) + "/" + Member(asset, "AudioClip").get<std::string>());
    if (const auto* volume = Engine::Json::FindMember(asset, "Volume"))
        item.Volume = volume->get<float>();
    return item;
}

} // namespace Modules::Audio::AudioManager
