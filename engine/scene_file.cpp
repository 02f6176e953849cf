/*
 * Turns scene files into objects in two passes. The first reads the files into cached trees,
 * builds objects and components from them, follows includes and queues each component's settings.
 * The second sets the queued fields, and runs only if the first added no error, because a
 * reference may name an object built later or in another file. One Build carries the roots, the
 * queue, the include stack and the error list through both. Problems are collected so that one
 * load can report several, and a build with a new error gives up its objects.
 */
#include "engine/scene_file.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/field_readers.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/files.h"

namespace vesk {

// Uses msg rather than what(), since what() adds the position, which loadFile reports as the
// error's line.
std::string yamlProblem(const YAML::Exception& e) {
  if (dynamic_cast<const YAML::DeepRecursion*>(&e))
    return "lists and mappings nested too deeply, one within another past what the reader takes";
  return e.msg;
}

std::string ContentError::str() const {
  return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

SceneLibrary::SceneLibrary(std::string contentDir) : dir_(std::move(contentDir)) {}

namespace {
const std::set<std::string> kObjectKeys = {"name",   "active", "position", "rotation", "size",
                                           "anchor", "pivot",  "stretch",  "clip",       "components", "children"};

// The YAML reader takes a mapping that gives a key twice and answers with the
// first, so the second would be dropped without a word: it is an error.
std::string givenTwice(std::set<std::string>& seen, const std::string& key) {
  // An empty result means the key is new; the check also records it for the next call.
  return seen.insert(key).second ? "" : "\"" + key + "\" is given twice";
}

// A key is a name: a list or a mapping in its place is an error, not a crash.
const char* const kKeyNotText = "a key must be a name, not a list or a mapping";
bool keyText(const ContentNode& k, std::string* out) {
  if (k.isNull()) {
    *out = "null";  // as the YAML reader spells an empty key
    return true;
  }
  return k.to(*out);
}
}  // namespace

// Null comes with an error added to `errors`. Only a tree that was read without a problem is
// cached, so a file that failed is read again at the next request.
std::shared_ptr<const ContentTree> SceneLibrary::loadFile(const std::string& relPath,
                                                           std::vector<ContentError>& errors) {
  auto it = cache_.find(relPath);
  if (it != cache_.end()) return it->second;
  std::string full = dir_ + "/scenes/" + relPath;
  // A double-quoted YAML text can hold a NUL through its \0 escape, so an included name may bring
  // one here.
  if (relPath.find('\0') != std::string::npos) {
    errors.push_back({"scenes/" + relPath, 0, "a scene file name cannot hold a NUL character"});
    return nullptr;
  }
  platform::files::ReadResult file = platform::files::read(full, platform::files::Kind::Scene);
  if (!file.ok) {
    if (file.missing) {
      errors.push_back({"scenes/" + relPath, 0, "no such scene file"});
    } else {
      // The message names the full path; the part after it says why.
      std::string why = file.error.substr(std::min(file.error.size(), full.size() + 2));
      // When nothing follows the path, the whole message is shown instead. The std::min above
      // matters too: substr throws if its start lies past the end of the text.
      errors.push_back({"scenes/" + relPath, 0, why.empty() ? file.error : why});
    }
    return nullptr;
  }
  auto tree = std::make_shared<ContentTree>();
  try {
    // The reader's tree lives only in this block: what is kept is the copy.
    YAML::Node n = YAML::Load(file.bytes);
    const bool build = relPath == "build.yaml";
    const char* shape = build ? "scenes: [first, second, ...], the scenes of the build in order"
                              : "objects: and its list of objects (and include: for parts)";
    if (!n.IsDefined() || n.IsNull()) {
      errors.push_back({"scenes/" + relPath, 1, std::string("the file is empty; it should hold ") + shape});
      return nullptr;
    }
    if (!n.IsMap()) {
      // yaml-cpp counts lines from 0 and ContentError from 1, hence the + 1.
      errors.push_back({"scenes/" + relPath, n.Mark().line + 1, std::string("expected ") + shape});
      return nullptr;
    }
    std::string problem;
    int line = 0;
    if (!tree->assign(n, &problem, &line)) {
      errors.push_back({"scenes/" + relPath, line, problem});
      return nullptr;
    }
  } catch (const YAML::ParserException& e) {
    // ParserException derives from YAML::Exception, so this handler must stay ahead of the general
    // one, or the line would be lost.
    errors.push_back({"scenes/" + relPath, e.mark.line + 1, yamlProblem(e)});
    return nullptr;
  } catch (const YAML::Exception& e) {
    errors.push_back({"scenes/" + relPath, 0, e.what()});
    return nullptr;
  }
  cache_[relPath] = tree;
  return tree;
}

// Either pointer may be null. Good names are appended even when another entry is bad, so after a
// false result `scenes` may hold part of the list.
bool SceneLibrary::readBuild(std::vector<std::string>* scenes, std::vector<ContentError>* errors) {
  std::vector<ContentError> errs;
  std::shared_ptr<const ContentTree> tree = loadFile("build.yaml", errs);
  bool ok = tree != nullptr;
  if (ok) {
    ContentNode n = tree->root();
    ContentNode list = n["scenes"];
    if (!isSequence(list) || list.size() == 0) {
      errs.push_back({"scenes/build.yaml", n.line(), "expected \"scenes\": a list of scene names, the first first"});
      ok = false;
    } else {
      for (const ContentNode s : list) {
        if (!s.isScalar()) {
          errs.push_back({"scenes/build.yaml", s.line(), "a scene name must be a text"});
          ok = false;
        } else if (scenes) {
          scenes->push_back(s.text());
        }
      }
    }
  }
  if (errors) errors->insert(errors->end(), errs.begin(), errs.end());
  return ok;
}

// Empty when build.yaml is bad; the reasons are dropped here, so call readBuild to get them.
std::string SceneLibrary::firstScene() {
  std::vector<std::string> s;
  if (!readBuild(&s, nullptr) || s.empty()) return "";
  return s.front();
}

bool SceneLibrary::exists(const std::string& name) const {
  return platform::files::isFile(dir_ + "/scenes/" + name + ".yaml");
}

void SceneLibrary::error(Build& b, const std::string& file, const ContentNode& n, const std::string& msg) {
  b.errors->push_back({file, n.line(), msg});
}

// Of a key given twice, the first is handed on and the second reported. `map` must be a mapping,
// which the callers check beforehand.
void SceneLibrary::eachKey(Build& b, const std::string& file, const ContentNode& map,
                           const std::function<void(const std::string& key, size_t i)>& each) {
  std::set<std::string> seen;
  for (size_t i = 0; i < map.size(); ++i) {
    std::string key;
    if (!keyText(map.key(i), &key))
      error(b, file, map.key(i), kKeyNotText);
    else if (std::string twice = givenTwice(seen, key); !twice.empty())
      error(b, file, map.key(i), twice);
    else
      each(key, i);
  }
}

bool SceneLibrary::instantiate(const std::string& name, World& world, int sceneId,
                               std::vector<std::shared_ptr<GameObject>>& roots, std::vector<ContentError>& errors) {
  // A scene is named by its plain file name, without folder or extension. Files in subfolders can
  // be reached only through an include.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    errors.push_back({"scenes/" + name, 0, "not a scene name"});
    return false;
  }
  Build b{&world, sceneId, &roots, &errors, {}, {}, {}};
  // `errors` may already hold entries from the caller, so success is judged by whether the list
  // grew, not by whether it is empty.
  size_t before = errors.size();
  try {
    buildFile(name + ".yaml", nullptr, b, 0, "");
    // Fields wait until every object exists. After a failed first pass they are skipped, as
    // references to objects that were not built would only add misleading errors.
    if (errors.size() == before) setFields(b);
  } catch (const std::exception& e) {
    // A shape the checks above did not foresee: still a message, never a crash.
    errors.push_back({"scenes/" + name + ".yaml", 0, e.what()});
  }
  if (errors.size() != before) {
    // Clears the whole vector, including roots the caller had in it before. The components queued
    // in b.pending may go with them, so the queue must not be used after this.
    roots.clear();
    return false;
  }
  return true;
}

// A null `into` makes the file's objects roots. `line` and `fromFile` tell where the include
// stands, so that a loop is reported at the include that closes it.
void SceneLibrary::buildFile(const std::string& relPath, GameObject* into, Build& b, int line,
                             const std::string& fromFile) {
  // The stack holds only files still being built, so a file may be included twice side by side but
  // not inside itself. With a.yaml including b.yaml and b.yaml including a.yaml, the stack is
  // [a.yaml, b.yaml] when a.yaml comes up again, and the error names b.yaml.
  for (auto& f : b.includeStack) {
    if (f == relPath) {
      b.errors->push_back({fromFile, line, "\"" + relPath + "\" includes itself"});
      return;
    }
  }
  std::shared_ptr<const ContentTree> tree = loadFile(relPath, *b.errors);
  if (!tree) return;
  b.files.push_back(tree);
  const ContentNode doc = tree->root();
  std::string file = "scenes/" + relPath;
  b.includeStack.push_back(relPath);
  eachKey(b, file, doc, [&](const std::string& key, size_t i) {
    if (key != "objects" && key != "include" && key != "name")
      error(b, file, doc.key(i), "unknown key \"" + key + "\" (a scene file has objects and include)");
  });
  // This file's objects come before its includes, so an `into` path can name one of them, or one
  // brought in by an earlier include.
  ContentNode objects = doc["objects"];
  if (objects.isDefined() && !objects.isNull()) {
    if (!objects.isSequence()) {
      error(b, file, objects, "\"objects\" must be a list");
    } else {
      for (const ContentNode o : objects) buildObject(o, into, file, b);
    }
  }
  ContentNode includes = doc["include"];
  if (includes.isDefined() && !includes.isNull()) {
    if (!includes.isSequence()) {
      error(b, file, includes, "\"include\" must be a list");
    } else {
      for (const ContentNode inc : includes) {
        std::string incFile, intoPath;
        if (inc.isScalar()) {
          incFile = inc.text();
        } else if (inc.isMap() && isScalar(inc["file"])) {
          incFile = inc["file"].text();
          if (isScalar(inc["into"])) intoPath = inc["into"].text();
        } else {
          error(b, file, inc, "an include is a file name or {file: NAME, into: PATH}");
          continue;
        }
        // Any ".." is refused, even inside a longer name; "parts/menu.yaml" passes.
        if (incFile.find("..") != std::string::npos || (!incFile.empty() && incFile[0] == '/')) {
          error(b, file, inc, "an included file must lie inside the scenes folder");
          continue;
        }
        // Without an `into` path the included objects join the same parent as this file's own.
        GameObject* parent = into;
        if (!intoPath.empty()) {
          parent = lookup(b, intoPath);
          if (!parent) {
            error(b, file, inc, "no object \"" + intoPath + "\" to include \"" + incFile + "\" into");
            continue;
          }
        }
        buildFile(incFile, parent, b, inc.line(), file);
      }
    }
  }
  // The returns above all come before the push, so each push meets its pop. If an exception passes
  // through, instantiate abandons the whole Build.
  b.includeStack.pop_back();
}

// After the name check a bad value is reported and the work goes on, so one load shows the
// object's other mistakes and its children's too. The half-read object does not survive, since the
// error makes instantiate drop the roots.
void SceneLibrary::buildObject(const ContentNode& n, GameObject* parent, const std::string& file, Build& b) {
  if (!n.isMap()) {
    error(b, file, n, "an object must be a mapping with at least a name");
    return;
  }
  if (!isScalar(n["name"])) {
    error(b, file, n, "an object needs a \"name\"");
    return;
  }
  auto obj = std::make_shared<GameObject>(n["name"].text());
  obj->world_ = b.world;
  obj->scene_ = b.sceneId;
  eachKey(b, file, n, [&](const std::string& key, size_t i) {
    if (!kObjectKeys.count(key)) error(b, file, n.key(i), "unknown object key \"" + key + "\"");
  });
  std::string err;
  // An empty context: its object, picture and sound lookups are only filled in by setFields.
  FieldContext none;
  auto readVec2 = [&](const char* key, Vec2& out) {
    if (n[key].isDefined() && !FieldTraits<Vec2>::read(n[key], out, none, &err))
      error(b, file, n[key], std::string(key) + ": " + err);
  };
  if (n["active"].isDefined() && !FieldTraits<bool>::read(n["active"], obj->active_, none, &err))
    error(b, file, n["active"], "active: " + err);
  // Two numbers are enough for a flat position: [10, 20] becomes {10, 20, 0}. Anything that is not
  // a list of two goes to the Vec3 reader.
  if (ContentNode p = n["position"]; p.isDefined()) {
    if (p.isSequence() && p.size() == 2) {
      Vec2 v;
      readVec2("position", v);
      obj->localPosition = Vec3{v.x, v.y, 0};
    } else if (!FieldTraits<Vec3>::read(p, obj->localPosition, none, &err)) {
      error(b, file, p, "position: " + err);
    }
  }
  if (n["rotation"].isDefined() && !FieldTraits<float>::read(n["rotation"], obj->rotationZ, none, &err))
    error(b, file, n["rotation"], "rotation: " + err);
  readVec2("size", obj->rect.size);
  readVec2("anchor", obj->rect.anchor);
  readVec2("pivot", obj->rect.pivot);
  if (n["stretch"].isDefined() && !FieldTraits<bool>::read(n["stretch"], obj->rect.stretch, none, &err))
    error(b, file, n["stretch"], "stretch: " + err);
  if (n["clip"].isDefined() && !FieldTraits<bool>::read(n["clip"], obj->rect.clip, none, &err))
    error(b, file, n["clip"], "clip: " + err);

  // The parent or the root list takes shared ownership here, which keeps the object alive once
  // `obj` goes out of scope.
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(obj);
  } else {
    b.roots->push_back(obj);
  }

  if (ContentNode comps = n["components"]; comps.isDefined() && !comps.isNull()) {
    if (!comps.isSequence()) {
      error(b, file, comps, "\"components\" must be a list");
    } else {
      for (const ContentNode c : comps) {
        if (!c.isMap() || !isScalar(c["type"])) {
          error(b, file, c, "a component needs a \"type\"");
          continue;
        }
        const TypeInfo* type = TypeRegistry::global().find(c["type"].text());
        // An abstract type is registered but has no `make`, so it is reported as unknown too.
        if (!type || !type->make) {
          error(b, file, c["type"], "unknown component type \"" + c["type"].text() + "\"");
          continue;
        }
        std::shared_ptr<Component> comp = type->make();
        // The owner and the type are filled in before the component is queued; setFields reads the
        // type to find its fields.
        comp->object_ = obj.get();
        comp->type_ = type;
        obj->components_.push_back(comp);
        // The queue holds a plain pointer, good only as long as the object owns the component, and
        // a node that points into a tree kept in b.files.
        b.pending.push_back({comp.get(), c, file});
      }
    }
  }
  if (ContentNode kids = n["children"]; kids.isDefined() && !kids.isNull()) {
    if (!kids.isSequence()) {
      error(b, file, kids, "\"children\" must be a list");
    } else {
      for (const ContentNode k : kids) buildObject(k, obj.get(), file, b);
    }
  }
}

// For "Canvas/Room/Door" the first slash is at 6, so `first` is "Canvas"; the next is at 11,
// giving child "Room"; then none is left, and "Door" is the last step. Null when nothing fits.
GameObject* SceneLibrary::lookup(Build& b, const std::string& path) {
  // A path from a root of this scene, else the first object of that name.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : *b.roots) {
    if (r->name() != first) continue;
    GameObject* cur = r.get();
    size_t start = slash;
    while (cur && start != std::string::npos) {
      size_t next = path.find('/', start + 1);
      cur = cur->child(path.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
      start = next;
    }
    // Roots may share a name: if the path breaks off under one, the next root of that name is
    // tried.
    if (cur) return cur;
  }
  // Only a bare name gets the search through the whole tree; a path with a slash must start at a
  // root.
  if (slash != std::string::npos) return nullptr;
  GameObject* found = nullptr;
  // Depth first, a parent before its children and the roots in order, so with duplicate names the
  // first in that order wins. It is a std::function so that it can call itself.
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (found) return;
    if (o->name() == path) {
      found = o;
      return;
    }
    for (auto& ch : o->children()) walk(ch.get());
  };
  for (auto& r : *b.roots) walk(r.get());
  return found;
}

void SceneLibrary::setFields(Build& b) {
  World& world = *b.world;
  FieldContext ctx;
  // These lookups hold `b` and `world` by reference, so ctx must not be used after setFields
  // returns.
  ctx.findObject = [&](const std::string& path) { return lookup(b, path); };
  ctx.sprite = [&](const std::string& name) -> Sprite {
    // The prefix is four characters long: "res:icon" asks the platform for "icon", while other
    // names are looked for in the content folder as .png or .svg.
    bool isResource = name.rfind("res:", 0) == 0;
    bool exists = false;
    if (isResource) {
      exists = world.platform().system && !world.platform().system->resourcePath(name.substr(4)).empty();
    } else {
      exists = platform::files::isFile(dir_ + "/" + name + ".png") || platform::files::isFile(dir_ + "/" + name + ".svg");
    }
    if (!exists) {
      if (strictAssets) return Sprite{name, platform::kNoTexture};
      // The set belongs to the library and is shared with the sounds, so a missing name is logged
      // once however many scenes use it.
      if (reportedMissing_.insert(name).second) Log::error("missing picture \"" + name + "\"");
    }
    // Without graphics the id is 1, and a kNoTexture answer is replaced by 1 below, so a missing
    // picture does not stop the scene from loading when strictAssets is off.
    platform::TextureId id = world.platform().graphics ? world.platform().graphics->texture(name) : 1;
    return Sprite{name, id == platform::kNoTexture ? 1u : id};
  };
  ctx.clip = [&](const std::string& name) -> AudioClip {
    // A build may carry the sound compressed: "audio/x.wav" as "audio/x.ogg".
    std::string compressed = std::filesystem::path(dir_ + "/" + name).replace_extension(".ogg").string();
    bool exists = platform::files::isFile(dir_ + "/" + name) || platform::files::isFile(compressed);
    if (!exists) {
      if (strictAssets) return AudioClip{name, 0};
      if (reportedMissing_.insert(name).second) Log::error("missing sound \"" + name + "\"");
    }
    // The audio side gets the name as written, even if only the .ogg file was found.
    platform::ClipId id = world.platform().audio ? world.platform().audio->clip(name) : 1;
    return AudioClip{name, id == 0 ? 1u : id};
  };
  for (auto& p : b.pending) {
    const TypeInfo* type = p.component->type();
    eachKey(b, p.file, p.node, [&](const std::string& key, size_t i) {
      const ContentNode keyNode = p.node.key(i), value = p.node.value(i);
      // "type" was used up in buildObject, and "enabled" belongs to every component. Both are
      // handled before the field search, so a field registered under either name could not be set
      // from a scene file.
      if (key == "type") return;
      if (key == "enabled") {
        std::string err;
        bool on = true;
        if (!FieldTraits<bool>::read(value, on, ctx, &err))
          error(b, p.file, value, "enabled: " + err);
        else
          p.component->enabled_ = on;
        return;
      }
      // Also finds fields registered on the type's bases.
      const FieldInfo* f = type->findField(key);
      if (!f) {
        error(b, p.file, keyNode, "component " + type->name + " has no field \"" + key + "\"");
        return;
      }
      std::string err;
      // The setter casts without a check; this holds because `type` is the very entry whose `make`
      // created the component.
      if (!f->set(*p.component, value, ctx, &err))
        error(b, p.file, value, type->name + "." + key + ": " + err);
    });
  }
}

}  // namespace vesk
