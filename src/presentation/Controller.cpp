/*
 * Publishes the component on creation; a later one replaces it.
 */
#include "presentation/Controller.h"

namespace sw {

void Controller::OnCreate() {
  Instance = this;
}

}  // namespace sw
