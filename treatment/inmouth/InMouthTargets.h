#pragma once

#include "base/RefVector.h"
#include "pieces/LazeAcne.h"
#include "pieces/ObjectClone.h"
#include "pieces/ParticleRemind.h"
#include "pieces/Smell.h"
#include "pieces/Sore.h"
#include "pieces/Virus.h"
#include "spine/SkeletonAnimation.h"

// The targets of the in-mouth tools, index-aligned per kind: the hit copy the
// tools test (it carries the state), its view inside the magnifier, its hint
// and its clone.
struct InMouthTargets {
    engine::RefVector<LazeAcne> list_acne, list_acne_view;
    engine::RefVector<ParticleRemind> list_acne_hint;
    engine::RefVector<ObjectClone> list_acne_clone;
    engine::RefVector<Sore> list_sore, list_sore_view;
    engine::RefVector<ParticleRemind> list_sore_hint;
    engine::RefVector<ObjectClone> list_sore_clone;
    engine::RefVector<Virus> list_virus;
    engine::RefVector<engine::SkeletonAnimation> list_virus_hit, list_virus_view;
    engine::RefVector<ParticleRemind> list_virus_hint;
    engine::RefVector<ObjectClone> list_virus_clone;
    engine::RefVector<Smell> list_smell, list_smell_view_1, list_smell_view_2;
    engine::RefVector<ParticleRemind> list_smell_hint;
    engine::RefVector<ObjectClone> list_smell_clone;
};
