/*
 * Forwards activation to the application, reached through the block's form.
 */
#include "platform/blocks/Wire.h"

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

void Wire::activate() { form().app().activateWiring(); }

}  // namespace blocks
