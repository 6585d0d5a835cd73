"""Shared by scripts/power-cut and scripts/kill-loop --step: the file-operation shim and a model of what a
file system keeps through a power cut.

The model follows the operations a run made below one folder (the shim's log) and keeps two views of it:
what the program saw (memory) and what the disk is sure to hold (durable). A file's bytes become durable
when the file is synced; a folder's entries (creates, renames, unlinks, new folders) when the folder is.
A power cut after any operation leaves the durable view with any subset of each folder's later entry
changes applied, in program order or another, and each file whose bytes are not synced holding its synced
bytes, its new bytes, or its new bytes torn at a 4 KiB boundary.
"""
import hashlib
import itertools
import os
import random
import re
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCK = 4096
DIR = "<dir>"

# Files a model check leaves out: a writer's temporary files, lock files, the log.
SCRATCH = re.compile(r"(\.tmp-\d+-\d+$)|(\.lock$)|(^|/)pomelu\.log(\.\d+)?$")


def build_shim(work):
    """Compiles the shim into `work` (once per source); returns the library's path."""
    src = os.path.join(HERE, "fileops-shim.c")
    with open(src, "rb") as f:
        tag = hashlib.sha1(f.read()).hexdigest()[:12]
    lib = os.path.join(work, f"fileops-shim-{tag}.so")
    if not os.path.exists(lib):
        cc = shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
        if not cc:
            raise SystemExit("no C compiler (scripts/install-deps installs build-essential)")
        subprocess.run([cc, "-O2", "-shared", "-fPIC", "-o", lib, src, "-ldl", "-lpthread"], check=True)
    return lib


def shim_env(lib, root, log=None, kill_at=None):
    env = dict(os.environ, LD_PRELOAD=lib, FILEOPS_ROOT=root, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    if log:
        env["FILEOPS_LOG"] = log
    if kill_at:
        env["FILEOPS_KILL_AT"] = str(kill_at)
    return env


def snapshot(root):
    """{relative path: bytes or DIR} of everything below `root`."""
    out = {}
    for base, dirs, files in os.walk(root):
        rel = os.path.relpath(base, root)
        if rel != ".":
            out[rel] = DIR
        for name in files:
            path = os.path.join(base, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                out[os.path.normpath(os.path.join(rel, name))] = f.read()
    return out


def materialize(view, folder):
    """Writes a {path: bytes or DIR} view as a real folder."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for path in sorted(view, key=lambda p: p.count("/")):
        target = os.path.join(folder, path)
        if view[path] == DIR:
            os.makedirs(target, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(view[path])


def view_key(view):
    h = hashlib.sha1()
    for path in sorted(view):
        content = view[path]
        h.update(path.encode() + b"\0" + (b"D" if content == DIR else hashlib.sha1(content).digest()) + b"\1")
    return h.hexdigest()


class Inode:
    __slots__ = ("kind", "mem", "dur", "ver")

    def __init__(self, kind, content=None):
        self.kind = kind
        self.ver = 0
        if kind == "d":
            self.mem, self.dur = dict(content or {}), dict(content or {})
        else:
            self.mem, self.dur = bytearray(content or b""), bytes(content or b"")


class Model:
    """Replays a shim log on a starting snapshot (all of it durable)."""

    def __init__(self, root, start):
        self.root = root.rstrip("/")
        self.inodes = [Inode("d")]
        self.pending = {}  # folder inode -> [entry change], not yet durable
        self.fds = {}
        for path in sorted(start, key=lambda p: p.count("/")):
            parent, name = self._lookup_parent(path)
            ino = self._new(Inode("d") if start[path] == DIR else Inode("f", start[path]))
            self.inodes[parent].mem[name] = ino
            self.inodes[parent].dur[name] = ino
        self.ops = 0          # changing operations so far
        self.history = {}     # path -> [(op index, content or None)] as the program saw it
        self.committed = {}   # path -> op index of its last commit (its folder synced after its last change)
        self.changed = {}     # path -> op index of its last entry change
        self._tags = {}       # path -> (inode, version) last noted
        self._note_all()
        self.committed = {p: 0 for p in self.history}

    # --- the tree -----------------------------------------------------------------------------------
    def _new(self, inode):
        self.inodes.append(inode)
        return len(self.inodes) - 1

    def _rel(self, abspath):
        if abspath == self.root:
            return ""
        assert abspath.startswith(self.root + "/"), abspath
        return os.path.normpath(abspath[len(self.root) + 1:])

    def _lookup_parent(self, rel):
        parts = rel.split("/")
        ino = 0
        for part in parts[:-1]:
            ino = self.inodes[ino].mem[part]
        return ino, parts[-1]

    def _lookup(self, rel):
        if rel == "":
            return 0
        parent, name = self._lookup_parent(rel)
        return self.inodes[parent].mem.get(name)

    def view(self, durable=False, entries=None, contents=None):
        """{path: bytes or DIR}: the memory view, the durable one, or one with chosen folder entries
        ({folder inode: {name: inode}}) and file contents ({inode: bytes})."""
        out = {}

        def walk(ino, prefix, depth):
            node = self.inodes[ino]
            listing = (entries or {}).get(ino)
            if listing is None:
                listing = node.dur if durable else node.mem
            for name, child in listing.items():
                path = prefix + name
                c = self.inodes[child]
                if c.kind == "d":
                    out[path] = DIR
                    if depth < 32:
                        walk(child, path + "/", depth + 1)
                else:
                    if contents is not None and child in contents:
                        out[path] = contents[child]
                    else:
                        out[path] = c.dur if durable else bytes(c.mem)
        walk(0, "", 0)
        return out

    # --- replaying ----------------------------------------------------------------------------------
    def apply(self, line):
        """Applies one log line; returns True for a changing operation (a cut point after it)."""
        kind, _, rest = line.partition(" ")
        if kind == "O":
            fd, created, path = rest.split(" ", 2)
            rel = self._rel(path)
            if created == "1":
                parent, name = self._lookup_parent(rel)
                ino = self._new(Inode("f"))
                self.inodes[parent].mem[name] = ino
                self.pending.setdefault(parent, []).append(("link", name, ino))
                self.fds[int(fd)] = ino
                self._changed(rel)
                return self._done()
            ino = self._lookup(rel)
            if ino is not None:
                self.fds[int(fd)] = ino
            return False
        if kind == "T":
            ino = self.fds.get(int(rest))
            if ino is not None:
                self.inodes[ino].mem = bytearray()
                self.inodes[ino].ver += 1
            return self._done()
        if kind == "W":
            fd, offset, data = rest.split(" ", 2)
            ino = self.fds.get(int(fd))
            if ino is not None:
                buf, at, data = self.inodes[ino].mem, int(offset), bytes.fromhex(data.strip())
                if len(buf) < at:
                    buf.extend(b"\0" * (at - len(buf)))
                buf[at:at + len(data)] = data
                self.inodes[ino].ver += 1
            return self._done()
        if kind == "F":
            fd, length = rest.split(" ")
            ino = self.fds.get(int(fd))
            if ino is not None:
                buf, n = self.inodes[ino].mem, int(length)
                del buf[n:]
                buf.extend(b"\0" * (n - len(buf)))
                self.inodes[ino].ver += 1
            return self._done()
        if kind == "S":
            ino = self.fds.get(int(rest))
            if ino is not None:
                node = self.inodes[ino]
                if node.kind == "d":
                    node.dur = dict(node.mem)
                    self.pending.pop(ino, None)
                    self._commit_folder(ino)
                else:
                    node.dur = bytes(node.mem)
            return self._done()
        if kind == "X":
            self.fds.pop(int(rest), None)
            return False
        if kind == "R":
            a, b = rest.split(" ")
            ra, rb = self._rel(a), self._rel(b)
            pa, na = self._lookup_parent(ra)
            pb, nb = self._lookup_parent(rb)
            ino = self.inodes[pa].mem.pop(na, None)
            if ino is None:  # a file made out of the shim's sight: from now on an empty one
                ino = self._new(Inode("f"))
            self.inodes[pb].mem[nb] = ino
            if pa == pb:
                self.pending.setdefault(pa, []).append(("rename", na, nb, ino))
            else:
                self.pending.setdefault(pa, []).append(("unlink", na, ino))
                self.pending.setdefault(pb, []).append(("link", nb, ino))
            self._changed(ra)
            self._changed(rb)
            return self._done()
        if kind == "U":
            rel = self._rel(rest)
            parent, name = self._lookup_parent(rel)
            ino = self.inodes[parent].mem.pop(name, None)
            self.pending.setdefault(parent, []).append(("unlink", name, ino))
            self._changed(rel)
            return self._done()
        if kind == "M":
            rel = self._rel(rest)
            parent, name = self._lookup_parent(rel)
            ino = self._new(Inode("d"))
            self.inodes[parent].mem[name] = ino
            self.pending.setdefault(parent, []).append(("link", name, ino))
            self._changed(rel)
            return self._done()
        if kind == "K":
            return False
        raise ValueError("unknown log line: " + line[:80])

    def _changed(self, rel):
        self.changed[rel] = self.ops + 1

    def _done(self):
        self.ops += 1
        self._note_all()
        return True

    def _ids(self):
        """{path: inode} of the memory view's files."""
        out = {}

        def walk(ino, prefix, depth):
            for name, child in self.inodes[ino].mem.items():
                if self.inodes[child].kind == "d":
                    if depth < 32:
                        walk(child, prefix + name + "/", depth + 1)
                else:
                    out[prefix + name] = child
        walk(0, "", 0)
        return out

    def _note_all(self):
        """Adds each path's content, when it changed, to its history."""
        ids = self._ids()
        for path, ino in ids.items():
            tag = (ino, self.inodes[ino].ver)
            if self._tags.get(path) != tag:
                self._tags[path] = tag
                content = bytes(self.inodes[ino].mem)
                h = self.history.setdefault(path, [])
                if not h or h[-1][1] != content:
                    h.append((self.ops, content))
        for path, h in self.history.items():
            if path not in ids and h[-1][1] is not None:
                self._tags.pop(path, None)
                h.append((self.ops, None))

    def _commit_folder(self, folder):
        """A folder synced: every path whose name is now durable all the way down (the same in both views)
        is committed with what the program holds there now (nothing, for a removed file)."""
        for path in self.history:
            if self._entry_durable(path):
                self.committed[path] = self.ops + 1

    def _entry_durable(self, rel):
        ino = 0
        for part in rel.split("/"):
            node = self.inodes[ino]
            mem, dur = node.mem.get(part), node.dur.get(part)
            if mem != dur:
                return False
            if mem is None:
                return True  # absent in both: the file is durably gone
            ino = mem
        return True

    def commit_everything(self):
        """The program ended normally: whatever it wrote is what a later start must find."""
        for path in self.history:
            self.committed[path] = self.ops + 1

    # --- what may be found --------------------------------------------------------------------------
    def allowed(self, path):
        """The contents (None: no file) `path` may hold after a cut now: its committed version and any
        later one."""
        h = self.history.get(path, [(0, None)])
        since = self.committed.get(path, 0)
        out = set()
        last_before = None
        for index, content in h:
            if index <= since:
                last_before = content
            else:
                out.add(_digest(content))
        out.add(_digest(last_before))
        return out

    def crash_states(self, rng, limit=256):
        """Distinct {path: content} views a power cut now may leave (sampled when there are many)."""
        choices = []  # per folder with pending changes: the entry listings it may end up with
        for folder, changes in sorted(self.pending.items()):
            listings = []
            for chosen in _orders(changes, rng):
                listing = dict(self.inodes[folder].dur)
                for ch in chosen:
                    if ch[0] == "link":
                        listing[ch[1]] = ch[2]
                    elif ch[0] == "unlink":
                        if listing.get(ch[1]) == ch[2] or ch[2] is None:
                            listing.pop(ch[1], None)
                    else:
                        _, na, nb, ino = ch
                        if listing.get(na) == ino:
                            del listing[na]
                        listing[nb] = ino
                listings.append((folder, listing))
            choices.append(_unique_listings(listings))
        combos = list(itertools.islice(itertools.product(*choices), 4096)) if choices else [()]
        if len(combos) > limit:
            combos = combos[:1] + rng.sample(combos[1:], limit - 1)
        seen, states = set(), []
        for combo in combos:
            entries = dict(combo)
            # Only files a cut can leave reachable may show torn bytes.
            reach = self.view(durable=True, entries=entries, contents=_Ids())
            torn = sorted({i for i in reach.values() if i != DIR and bytes(self.inodes[i].mem) != self.inodes[i].dur})
            variants = [{}, {i: bytes(self.inodes[i].mem) for i in torn}]
            for i in torn:
                for cut in _tears(self.inodes[i]):
                    variants.append({i: cut})
                    variants.append({**{j: bytes(self.inodes[j].mem) for j in torn}, i: cut})
            for contents in variants:
                v = self.view(durable=True, entries=entries, contents=contents)
                k = view_key(v)
                if k not in seen:
                    seen.add(k)
                    states.append(v)
        return states

    def check_state(self, state):
        """What is wrong with a crash state in the model's terms: a file with content it never had or lost
        after it was committed, or bytes the program kept that vanished."""
        problems = []
        paths = set(self.history) | {p for p, c in state.items() if c != DIR}
        for path in sorted(paths):
            if SCRATCH.search(path):
                continue
            content = state.get(path)
            if content == DIR:
                continue
            if _digest(content) not in self.allowed(path):
                if content is None:
                    problems.append(f"{path}: gone, though committed")
                else:
                    problems.append(f"{path}: {len(content)} bytes it never held as committed or later")
        # Bytes that were committed somewhere and that the program still keeps somewhere must survive.
        mem = self.view()
        kept = {_digest(c) for p, c in mem.items() if c != DIR and not SCRATCH.search(p)}
        found = {_digest(c) for c in state.values() if c != DIR}
        for path, since in self.committed.items():
            if SCRATCH.search(path):
                continue
            version = None
            for index, content in self.history.get(path, []):
                if index <= since:
                    version = content
            if version is not None and _digest(version) in kept and _digest(version) not in found:
                problems.append(f"{path}: its committed bytes ({len(version)}) are nowhere, though still kept")
        return problems


class _Ids(dict):
    """A contents map that answers each file with its inode: view() then gives {path: inode}."""

    def __contains__(self, key):
        return True

    def __getitem__(self, key):
        return key


def _digest(content):
    return None if content is None else hashlib.sha1(content).hexdigest()


def _tears(inode):
    new = bytes(inode.mem)
    cuts = {inode.dur}
    for k in range(0, (len(new) + BLOCK - 1) // BLOCK):
        cuts.add(new[:k * BLOCK])
    cuts.discard(new)
    return sorted(cuts, key=len)


def _orders(changes, rng, cap=128):
    """Subsets of a folder's pending changes, each in program order and, for small ones, every order."""
    n = len(changes)
    if n <= 6:
        subsets = [c for r in range(n + 1) for c in itertools.combinations(changes, r)]
    else:
        subsets = [tuple(changes[:r]) for r in range(n + 1)]  # every prefix
        subsets += [tuple(c for j, c in enumerate(changes) if j != skip) for skip in range(n)]
        while len(subsets) < cap:
            subsets.append(tuple(c for c in changes if rng.random() < 0.5))
    out = []
    for s in subsets:
        if len(s) <= 3:
            out.extend(itertools.permutations(s))
        else:
            out.extend([s, tuple(reversed(s))])
    return out


def _unique_listings(listings):
    seen, out = set(), []
    for folder, listing in listings:
        key = (folder, tuple(sorted(listing.items())))
        if key not in seen:
            seen.add(key)
            out.append((folder, listing))
    return out


def read_log(path):
    with open(path, "r", encoding="utf-8", errors="surrogateescape") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def new_rng(seed):
    return random.Random(seed)
