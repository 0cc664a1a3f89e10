#include "game/SocialManager.h"

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/services/social.h"

void SocialManager::on_create() {
    jr::Social* social = scene().service<jr::Social>();
    if (!social) return;
    if (social->is_initialized()) {
        social->activate_app();
    } else {
        jr::Ref<SocialManager> self(this);
        social->initialize(
            [self] {
                if (self) self->InitCallback();
            },
            [self](bool shown) {
                if (self) self->OnHideUnity(shown);
            });
    }
}

void SocialManager::InitCallback() {
    jr::Social* social = scene().service<jr::Social>();
    if (social && social->is_initialized())
        social->activate_app();
    else
        jr::log("Failed to initialize the social network client");
}

void SocialManager::OnHideUnity(bool isGameShown) {
    scene().time().set_time_scale(isGameShown ? 1.0f : 0.0f);
}

void SocialManager::register_type(jr::TypeRegistry& r) {
    r.add<SocialManager>("SocialManager");
}
