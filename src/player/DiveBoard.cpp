#include "src/player/DiveBoard.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "src/player/Player.h"

void DiveBoard::OnTriggerEnter(engine::Collider& other) {
    Player* player = other.GetComponentInParent<Player>();
    if (!player || !player->Dive()) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Dive");
}
