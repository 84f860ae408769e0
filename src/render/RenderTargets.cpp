/*
 * Keeps a GPU texture for each render texture, filled by uploading its held pixels, by drawing
 * into it or by copying from another one. Each public call that needs an entry goes through For,
 * which makes it, starts it afresh or reallocates it when the size changes. Entries hold their
 * source weakly, so they do not keep it alive; Sweep frees what belongs to sources that are gone.
 * Since the textures are sampled through mipmaps, each change to level 0 is followed by rebuilding
 * the smaller levels.
 */
#include "render/RenderTargets.h"

namespace sw {

namespace {

void Mipmap(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

// Deletes GL objects, so the context must still be current.
RenderTargets::~RenderTargets() {
  for (auto& [key, e] : entries_) Release(e);
}

void RenderTargets::Release(Entry& e) {
  if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
  if (e.readFramebuffer) glDeleteFramebuffers(1, &e.readFramebuffer);
  if (e.depth) glDeleteRenderbuffers(1, &e.depth);
  if (e.texture) glDeleteTextures(1, &e.texture);
  // Zeroed so that a second Release does nothing and later code sees that the objects have to be
  // made again.
  e.framebuffer = e.depth = e.texture = e.readFramebuffer = 0;
}

// Answers null for a null reference or an empty size, so callers must check. The key is only an
// address, which is why the weak reference is compared as well.
RenderTargets::Entry* RenderTargets::For(const RenderTextureRef& t) {
  if (!t || t->width <= 0 || t->height <= 0) return nullptr;
  Entry& e = entries_[t.get()];
  // A new texture at the address of one that is gone starts afresh.
  if (e.source.lock() != t) {
    Release(e);
    e = Entry{};
    e.source = t;
  }
  if ((e.width != t->width || e.height != t->height) && !Allocate(e, *t)) return nullptr;
  return &e;
}

bool RenderTargets::Allocate(Entry& e, const RenderTexture& t) {
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  // Shown smaller than drawn, so it is read through its smaller levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Storage only: the contents are undefined until something is uploaded, drawn or copied in.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenerateMipmap(GL_TEXTURE_2D);
  // Framebuffers of the old storage are made again when next needed.
  if (e.framebuffer) {
    glDeleteFramebuffers(1, &e.framebuffer);
    glDeleteRenderbuffers(1, &e.depth);
    e.framebuffer = e.depth = 0;
  }
  if (e.readFramebuffer) {
    glDeleteFramebuffers(1, &e.readFramebuffer);
    e.readFramebuffer = 0;
  }
  e.drawChecked = e.readChecked = false;
  e.width = t.width;
  e.height = t.height;
  // A value meant to differ from the source's version, so that the next Texture call takes up its
  // pixels.
  e.version = ~0ull;
  e.drawn = false;
  return true;
}

// Uploads only when the source's version has moved on since the last look, so calling it
// repeatedly is cheap.
GLuint RenderTargets::Texture(const RenderTextureRef& t) {
  Entry* e = For(t);
  if (!e) return 0;
  if (t->version != e->version) {
    const size_t expected = static_cast<size_t>(t->width) * static_cast<size_t>(t->height);
    // With too few pixels held, nothing is uploaded and the texture keeps its contents, yet the
    // version is still recorded, so this is not tried again until it changes.
    if (t->pixels.size() >= expected) {
      glBindTexture(GL_TEXTURE_2D, e->texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE,
                      t->pixels.data());
      glGenerateMipmap(GL_TEXTURE_2D);
    }
    e->version = t->version;
    // The picture may no longer be the one that was drawn, so Shows must not vouch for it.
    e->drawn = false;
  }
  return e->texture;
}

// Binds the texture's framebuffer and sets the viewport to its size. On true, EndDrawing must
// follow to return to framebuffer 0 and rebuild the mipmaps; the viewport is left for the caller
// to set back.
bool RenderTargets::BeginDrawing(const RenderTextureRef& t) {
  Entry* e = For(t);
  if (!e) return false;
  if (!e->framebuffer) {
    glGenFramebuffers(1, &e->framebuffer);
    glGenRenderbuffers(1, &e->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, e->width, e->height);
    glBindFramebuffer(GL_FRAMEBUFFER, e->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e->texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e->depth);
  } else if (!e->drawChecked) {
    glBindFramebuffer(GL_FRAMEBUFFER, e->framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    e->drawChecked = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, e->framebuffer);
  glViewport(0, 0, e->width, e->height);
  return true;
}

void RenderTargets::EndDrawing(const RenderTextureRef& t, uint64_t signature) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (Entry* e = For(t)) {
    Mipmap(e->texture);
    e->drawn = true;
    e->signature = signature;
  }
}

// Tells whether a drawing can be skipped: the texture must still hold the one made with this
// signature, at the present size. It looks the entry up without creating one, and a null reference
// is never found, so `t` is not dereferenced then.
bool RenderTargets::Shows(const RenderTextureRef& t, uint64_t signature) const {
  const auto it = entries_.find(t.get());
  return it != entries_.end() && it->second.drawn && it->second.signature == signature &&
         it->second.source.lock() == t && it->second.width == t->width && it->second.height == t->height;
}

// Uses a framebuffer of its own with colour only, as reading needs no depth buffer. It stays bound
// afterwards even on false, so callers must bind framebuffer 0 again.
bool RenderTargets::BindForReading(Entry& e) {
  if (!e.readFramebuffer) {
    glGenFramebuffers(1, &e.readFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, e.readFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, e.readFramebuffer);
  if (!e.readChecked) e.readChecked = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  return e.readChecked;
}

void RenderTargets::MakeCopies() {
  struct Copy {
    RenderTextureRef from, to;
  };
  std::vector<Copy> copies;
  for (auto& [key, source] : entries_) {
    const RenderTextureRef from = source.source.lock();
    if (!from || from->deviceCopies.empty()) continue;
    for (const auto& weak : from->deviceCopies)
      if (RenderTextureRef to = weak.lock()) copies.push_back({from, to});
    // Each request is taken once: a copy skipped below, for instance because the sizes differ, is
    // not tried again unless it is asked for anew.
    from->deviceCopies.clear();
  }
  // Copies are made after the list is taken: making a destination's texture
  // may add to the entries.
  for (const Copy& c : copies) {
    Texture(c.from);  // held pixels not yet uploaded go first
    Entry* from = For(c.from);
    Entry* to = For(c.to);
    if (!from || !to || to->width != from->width || to->height != from->height) continue;
    if (!BindForReading(*from)) continue;
    glBindTexture(GL_TEXTURE_2D, to->texture);
    // Reads from the framebuffer BindForReading has just bound and writes to the texture bound
    // above, so the pixels never pass through the CPU.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, to->width, to->height);
    glGenerateMipmap(GL_TEXTURE_2D);
    to->version = c.to->version;  // the pixels held for it are not the picture now
    to->drawn = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTargets::Read(const RenderTextureRef& t, std::vector<unsigned char>& rgba) {
  Entry* e = For(t);
  if (!e || !BindForReading(*e)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  rgba.resize(static_cast<size_t>(e->width) * static_cast<size_t>(e->height) * 4);
  // Rows are packed without padding, to match the size `rgba` was given.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, e->width, e->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Sources that are gone are passed over. If several live ones share the name, the first in the
// container's order is returned.
RenderTextureRef RenderTargets::Find(const std::string& name) const {
  for (const auto& [key, e] : entries_)
    if (RenderTextureRef t = e.source.lock(); t && t->name == name) return t;
  return nullptr;
}

void RenderTargets::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      // erase answers the next entry, so the loop advances by itself only when it keeps one.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sw
