// What a run's folder may hold where its worker keeps it in memory (worker_folder.js),
// all its files together: a write past it fails as on a full disk. The pages tell it.
export const most_memory_bytes = 256 * 1024 * 1024;
