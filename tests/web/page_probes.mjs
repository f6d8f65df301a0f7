// Questions the browser tests ask inside the game's page. Each is a self-contained
// function (the engines' drivers send its source to the page), answering with a promise.

// Whether gamedata.ini has reached the saved folder's copy in IndexedDB.
export const savedInIndexedDB = () => new Promise((done) => {
  const r = indexedDB.open('/data');
  r.onsuccess = () => {
    const db = r.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return done(false);
    const g = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/gamedata.ini');
    g.onsuccess = () => done(!!g.result);
    g.onerror = () => done(false);
  };
  r.onerror = () => done(false);
});
