#pragma once
// Makes the physics components creatable by name (templates and scenes written as data).
namespace pomelu {
class ComponentRegistry;
// Rigidbody2D, BoxCollider2D, CircleCollider2D, CapsuleCollider2D.
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace pomelu
